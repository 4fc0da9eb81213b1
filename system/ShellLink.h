#pragma once
#include <string>

#include "platform/ShellLinks.h"

namespace oxu {

// Writes a shortcut to target whose working folder is the target's own
// folder. The link's folder must exist. False when not saved.
bool CreateShellLink(ShellLinks& shellLinks, const std::string& target, const std::string& linkPath,
                     const std::string& description, const std::string& arguments);

}  // namespace oxu
