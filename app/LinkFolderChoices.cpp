#include <functional>

#include "product/Product.h"
#include "app/Unit1.h"
#include "platform/Text.h"
#include "system/FolderLookups.h"

namespace oxu {

namespace {

// The Programs folder lies in the Start Menu folder; compared as texts, not as folders.
bool IsNestedLayout(const std::string& startMenu, const std::string& programs) {
    return !startMenu.empty() && programs.size() >= startMenu.size() &&
           SameTextIgnoringCase(std::string_view(programs).substr(0, startMenu.size()), startMenu);
}

// Offers every sub-folder of base + relative in the order the system lists
// them, as relative + name + "\"; "." and ".." never, nor a name that is not
// text (listed empty), which no path reaches.
void OfferSubFolders(FileSystem& fileSystem, ui::ComboBox& choices, const std::string& base,
                     const std::string& relative, const std::function<bool(const std::string&)>& alreadyOffered) {
    fileSystem.ListFolder(base + relative + "*.*", [&](const DirEntry& entry) {
        if ((entry.attributes & kAttrDirectory) == 0) return;
        if (entry.name.empty() || entry.name == "." || entry.name == ".." || alreadyOffered(entry.name)) return;
        choices.AddItem(relative + entry.name + "\\");
    });
}

}  // namespace

void TForm1::OfferLinkFolders() {
    const std::string startMenu = GetStartMenuDir(services_.registry);
    const std::string programs = GetProgramsDir(services_.registry);
    const std::string productFolder = std::string(kProductName) + "\\";
    auto isProductFolder = [](const std::string& name) { return SameTextIgnoringCase(name, kProductName); };

    ComboEdit.ClearItems();
    if (IsNestedLayout(startMenu, programs)) {
        LinkBaseDir = startMenu + "\\";
        LinkSubDir = (programs + "\\" + productFolder).substr(LinkBaseDir.size());
        const std::string programsFolder = LinkSubDir.substr(0, LinkSubDir.size() - productFolder.size());
        ComboEdit.AddItem(LinkSubDir);
        ComboEdit.AddItem(programsFolder);
        OfferSubFolders(services_.fileSystem, ComboEdit, LinkBaseDir, "", [&](const std::string& name) {
            return SameTextIgnoringCase(name + "\\" + productFolder, LinkSubDir);
        });
        OfferSubFolders(services_.fileSystem, ComboEdit, LinkBaseDir, programsFolder, isProductFolder);
    } else {
        LinkBaseDir = programs + "\\";
        LinkSubDir = productFolder;
        ComboEdit.AddItem(LinkSubDir);
        OfferSubFolders(services_.fileSystem, ComboEdit, LinkBaseDir, "", isProductFolder);
    }
    ComboEdit.SetText(LinkSubDir);
    Notebook.SetPageIndex(kMakeLinks);
}

}  // namespace oxu
