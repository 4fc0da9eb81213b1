#pragma once
// The folders the system records in the registry, as stored: no "\" added or
// removed, no references expanded, the empty text when unknown.
#include <string>

#include "platform/Registry.h"

namespace oxu {

std::string GetStartMenuDir(Registry& registry);
std::string GetProgramsDir(Registry& registry);
std::string GetProgramFilesDir(Registry& registry);

}  // namespace oxu
