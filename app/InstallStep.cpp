#include <algorithm>
#include <cstdint>

#include "app/SpaceQuestion.h"
#include "app/Unit1.h"
#include "install/FreeSpace.h"
#include "install/PrepareFiles.h"
#include "install/UnpackFiles.h"
#include "system/FolderLookups.h"

namespace oxu {

namespace {

// Whole percent with the fraction dropped, counted in 64 bits; nothing to count shows 0.
int Percent(std::int32_t done, std::int32_t whole) {
    if (whole <= 0) return ui::ProgressBar::kMin;
    return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{done} * 100 / whole, ui::ProgressBar::kMin,
                                                     ui::ProgressBar::kMax));
}

std::string WithoutFolder(const std::string& path) {
    const std::size_t cut = path.find_last_of("\\:");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

}  // namespace

void TForm1::Button1Click() {
    const std::string typed = InstallPathEdit.Text();
    if (typed.empty()) return;
    if (Status done = InstallFiles(typed); !done.ok()) services_.application.ShowError(done.failure(), translation_);
}

Status TForm1::InstallFiles(const std::string& typed) {
    const auto space = CheckSpace(services_.drives, typed);
    if (!space.ok()) return space.status();
    if (!space->Enough() && !InstallAnyway(services_.application, translation_)) return {};
    RecoveryReport recovered;
    auto plan = PrepareFiles(services_.fileSystem, services_.registry, services_.resources, DeZLIB.GetResHandle(), DeZLIB.StartID(), typed,
                             Folder(GetProgramFilesDir(services_.registry)), recovered);
    if (!plan.ok()) return plan.status();
    plan_ = std::move(*plan);
    InstallDir = plan_.installDir.Path();
    Notebook.SetPageIndex(kDecompress);
    PathLabel.SetCaption(InstallDir);
    // The unpacking holds the thread: draw the page before it starts.
    Notebook.Update();
    {
        // The MakeLinks page keeps its retry: the files are done once unpacked.
        FileTransaction files(services_.fileSystem, plan_.installDir, plan_.madeFolders, plan_.filesRights);
        if (Status unpacked = UnpackFiles(plan_, DeZLIB, files); !unpacked.ok()) return unpacked;
        if (Status committed = files.Commit(); !committed.ok()) return committed;
    }
    // The engine reports only when it reads more input, never after a file's
    // last bytes: now that every byte is written, both bars are full.
    ProgressBar.SetPosition(ui::ProgressBar::kMax);
    ProgressBar1.SetPosition(ui::ProgressBar::kMax);
    OfferLinkFolders();
    return {};
}

void TForm1::DeZLIBDeZLibProgress(TDeZLIB&, const std::string& filename, std::int32_t filebyteswritten,
                                  std::int32_t filebytes, std::int32_t totalbyteswritten, std::int32_t totalbytes) {
    const std::string caption = translation_.Format(texts::TextId::kExtracting, {WithoutFolder(filename)});
    // Once per file: the window handles its messages only here while unpacking.
    if (FileLabel.Caption() != caption) {
        FileLabel.SetCaption(caption);
        FileLabel.Update();
        services_.application.ProcessMessages();
    }
    ProgressBar.SetPosition(Percent(totalbyteswritten, totalbytes));
    ProgressBar1.SetPosition(Percent(filebyteswritten, filebytes));
}

}  // namespace oxu
