#include "app/Unit1.h"
#include "install/Proposal.h"
#include "platform/Callback.h"
#include "platform/Text.h"
#include "product/Product.h"

namespace oxu {

namespace {

// Offers every sub-folder of base + relative in the order the system lists
// them, as relative + name + "\"; "." and ".." never, nor a name that is not
// text (listed empty), which no path reaches.
void OfferSubFolders(FileSystem& fileSystem, ui::ComboBox& choices, const std::string& base,
                     const std::string& relative, FunctionRef<bool(const std::string&)> alreadyOffered) {
    fileSystem.ListFolder(base + relative + "*.*", [&](const DirEntry& entry) {
        if ((entry.attributes & kAttrDirectory) == 0) return;
        if (entry.name.empty() || entry.name == "." || entry.name == ".." || alreadyOffered(entry.name)) return;
        choices.AddItem(relative + entry.name + "\\");
    });
}

}  // namespace

void TForm1::OfferLinkFolders() {
    const LinkFolderProposal proposal = ProposeLinkFolder(services_.registry);
    const std::string productFolder = std::string(kProductName) + "\\";
    auto isProductFolder = [](const std::string& name) { return SameTextIgnoringCase(name, kProductName); };

    LinkBaseDir = proposal.base;
    LinkSubDir = proposal.sub;
    ComboEdit.ClearItems();
    ComboEdit.AddItem(LinkSubDir);
    if (proposal.nested) {
        ComboEdit.AddItem(proposal.programsFolder);
        OfferSubFolders(services_.fileSystem, ComboEdit, LinkBaseDir, "", [&](const std::string& name) {
            return SameTextIgnoringCase(name + "\\" + productFolder, LinkSubDir);
        });
        OfferSubFolders(services_.fileSystem, ComboEdit, LinkBaseDir, proposal.programsFolder, isProductFolder);
    } else {
        OfferSubFolders(services_.fileSystem, ComboEdit, LinkBaseDir, "", isProductFolder);
    }
    ComboEdit.SetText(LinkSubDir);
    Notebook.SetPageIndex(kMakeLinks);
}

}  // namespace oxu
