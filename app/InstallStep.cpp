#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

#include "app/FilesInUse.h"
#include "app/Unit1.h"
#include "payload/PayloadCheck.h"
#include "platform/Text.h"
#include "platform/Exceptions.h"
#include "system/MakePath.h"

namespace oxu {

namespace {

constexpr std::int64_t kRequiredFreeBytes = 11000000;
constexpr const char* kSetupProgramFile = "oxu-setup.exe";

// 0 is the current drive, 1 drive A, 3 drive C; a character below "@" names none.
unsigned char DriveNumber(char first) {
    const int number = static_cast<unsigned char>(AsciiUpper(first)) - 64;
    if (number < 0) throw ERangeError("Range check error");
    return static_cast<unsigned char>(number);
}

// The free bytes in full, without wrap-around; -1 when the system cannot tell.
std::int64_t FreeSpace(Drives& drives, unsigned char driveNumber) {
    std::optional<std::string> root;
    if (driveNumber != 0) root = std::string{static_cast<char>(driveNumber + 64), ':', '\\'};
    const std::optional<DiskFreeSpace> space = drives.GetDiskFreeSpace(root);
    if (!space) return -1;
    constexpr auto kMost = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    const std::uint64_t clusterBytes = std::uint64_t{space->sectorsPerCluster} * space->bytesPerSector;
    if (space->freeClusters != 0 && clusterBytes > kMost / space->freeClusters) return static_cast<std::int64_t>(kMost);
    return static_cast<std::int64_t>(clusterBytes * space->freeClusters);
}

// True when the user chooses to go on although the space looks short.
bool InstallAnyway(Application& application) {
    const std::string question = "I need at least " + std::to_string(kRequiredFreeBytes) +
                                 " Bytes free disk space.\rCancel installation?";
    return application.MessageBox(question, "Error: not enough disk space", mb::kYesNo) == mb::kIdNo;
}

// Whole percent with the fraction dropped, counted in 64 bits; nothing to count shows 0.
int Percent(std::int32_t done, std::int32_t whole) {
    if (whole <= 0) return ui::ProgressBar::kMin;
    return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{done} * 100 / whole, ui::ProgressBar::kMin,
                                                     ui::ProgressBar::kMax));
}

// A damaged download is refused before the first folder is made, so that it changes nothing.
void RefuseADamagedPayload(ModuleResources& resources, const TDeZLIB& engine) {
    const auto damaged = FindDamage(resources, engine.GetResHandle(), engine.StartID());
    if (!damaged) return;
    // A wrong header belongs to no one file: the setup program itself cannot be unpacked.
    const std::string name = damaged->empty() ? kSetupProgramFile : *damaged;
    throw EInstallRefused("The setup program is damaged (\"" + name + "\" cannot be unpacked). Download it again.");
}

std::string WithoutFolder(const std::string& path) {
    const std::size_t cut = path.find_last_of("\\:");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

}  // namespace

void TForm1::Button1Click() {
    const std::string typed = InstallPathEdit.Text();
    if (typed.empty()) return;
    if (FreeSpace(services_.drives, DriveNumber(typed.front())) < kRequiredFreeBytes &&
        !InstallAnyway(services_.application))
        return;
    RefuseADamagedPayload(services_.resources, DeZLIB);
    InstallDir = MakePath(services_.fileSystem, typed);
    RefuseFilesInUse(services_.fileSystem, services_.resources, DeZLIB.GetResHandle(), DeZLIB.StartID(), InstallDir);
    Notebook.SetPageIndex(kDecompress);
    PathLabel.SetCaption(InstallDir);
    // The unpacking holds the thread: draw the page before it starts.
    Notebook.Update();
    DeZLIB.SetExtractDir(InstallDir);
    DeZLIB.Extract();
    // The engine reports only when it reads more input, never after a file's
    // last bytes: now that every byte is written, both bars are full.
    ProgressBar.SetPosition(ui::ProgressBar::kMax);
    ProgressBar1.SetPosition(ui::ProgressBar::kMax);
    OfferLinkFolders();
}

void TForm1::DeZLIBDeZLibProgress(TDeZLIB&, const std::string& filename, std::int32_t filebyteswritten,
                                  std::int32_t filebytes, std::int32_t totalbyteswritten, std::int32_t totalbytes) {
    const std::string caption = "Extracting : " + WithoutFolder(filename);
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
