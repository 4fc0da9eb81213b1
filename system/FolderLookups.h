#pragma once
// The folders the system records in the registry, as stored: no "\" added or
// removed, no references expanded, the empty text when unknown.
#include <string>

#include "platform/Registry.h"

namespace oxu {

// Where the current user's folders are recorded, under HKEY_CURRENT_USER.
inline constexpr const char* kShellFoldersKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
inline constexpr const char* kStartMenuValue = "Start Menu";
inline constexpr const char* kProgramsValue = "Programs";

std::string GetStartMenuDir(Registry& registry);
std::string GetProgramsDir(Registry& registry);
std::string GetProgramFilesDir(Registry& registry);

}  // namespace oxu
