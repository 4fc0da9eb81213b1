#pragma once
// What the installer proposes before anyone chooses: the wizard shows it, the
// silent run takes it.
#include <string>

#include "platform/FileSystem.h"
#include "platform/Outcome.h"
#include "platform/Registry.h"

namespace oxu {

// The folder of the installation that is there, else the Program Files
// folder followed by the product word, ending with "\".
std::string ProposeInstallFolder(Registry& registry, FileSystem& fileSystem);

// The proposed link folder as a base folder and a sub-folder below it, each
// ending with "\". Where the Programs folder lies in the Start Menu folder
// (compared as texts, not as folders), the base is the Start Menu folder and
// `programsFolder` the Programs folder below it; else the base is Programs.
struct LinkFolderProposal {
    std::string base;
    std::string sub;
    bool nested = false;
    std::string programsFolder;  // below the base, when nested
};
LinkFolderProposal ProposeLinkFolder(Registry& registry);

// The silent run's link folder. A deployment tool runs it as LocalSystem,
// whose own Start menu no person sees, and an administrator asks with
// /ALLUSERS: then the product's folder in the all-users Programs folder,
// which must be known; else the current user's proposal.
Expected<LinkFolderProposal> ChooseUnattendedLinkFolder(LinkFolderProposal currentUser,
                                                        const std::string& allUsersPrograms, bool localSystem,
                                                        bool allUsersAsked);

}  // namespace oxu
