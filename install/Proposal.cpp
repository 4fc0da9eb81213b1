/*
 * Works out folder texts from what the registry and the file system tell, and makes no folder
 * itself. The link folder comes as a base and a sub-folder that join to the full path, split after
 * the Start Menu folder where Programs lies in it. The silent run passes that proposal on or
 * builds one for all users.
 */
#include "install/Proposal.h"

#include "install/ExistingInstallation.h"
#include "platform/Text.h"
#include "product/Product.h"
#include "system/Folder.h"
#include "system/FolderLookups.h"

namespace oxu {

namespace {

// An empty Start Menu text would be the beginning of any path, so it never counts as nested.
bool IsNestedLayout(const std::string& startMenu, const std::string& programs) {
    return !startMenu.empty() && programs.size() >= startMenu.size() &&
           SameTextIgnoringCase(std::string_view(programs).substr(0, startMenu.size()), startMenu);
}

}  // namespace

std::string ProposeInstallFolder(Registry& registry, FileSystem& fileSystem) {
    // Installing again updates the installation that is there, in its own folder.
    if (const auto existing = ExistingInstallFolder(registry, fileSystem)) return *existing;
    return GetProgramFilesDir(registry) + "\\" + kProductName + "\\";
}

LinkFolderProposal ProposeLinkFolder(Registry& registry) {
    const std::string startMenu = GetStartMenuDir(registry);
    const std::string programs = GetProgramsDir(registry);
    const std::string productFolder = std::string(kProductName) + "\\";
    LinkFolderProposal proposal;
    if (IsNestedLayout(startMenu, programs)) {
        proposal.nested = true;
        proposal.base = startMenu + "\\";
        // With "C:\Menu" and "C:\Menu\Programs" the base is "C:\Menu\", the sub-folder "Programs\"
        // and the product's folder, and programsFolder "Programs\". If both texts are equal,
        // programsFolder comes out empty.
        proposal.sub = (programs + "\\" + productFolder).substr(proposal.base.size());
        proposal.programsFolder = proposal.sub.substr(0, proposal.sub.size() - productFolder.size());
    } else {
        proposal.base = programs + "\\";
        proposal.sub = productFolder;
    }
    return proposal;
}

Expected<LinkFolderProposal> ChooseUnattendedLinkFolder(LinkFolderProposal currentUser,
                                                        const std::string& allUsersPrograms, bool localSystem,
                                                        bool allUsersAsked) {
    if (!localSystem && !allUsersAsked) return currentUser;
    // An unknown folder is a failure, without falling back to the current user's.
    if (allUsersPrograms.empty())
        return Failure(texts::TextId::kAllUsersProgramsUnknown);
    LinkFolderProposal allUsers;
    allUsers.base = Folder(allUsersPrograms).Path();
    allUsers.sub = std::string(kProductName) + "\\";
    return allUsers;
}

}  // namespace oxu
