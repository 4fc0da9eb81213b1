#pragma once
// The whole payload read once through, before anything is written: a damaged
// setup program is found while it has changed nothing yet.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/ModuleResources.h"

namespace oxu {

// Reads the manifest as the engine does and inflates every entry's stream as
// the engine does, to its size and on to its end, writing nothing. Returns
// empty text when the manifest itself is damaged (a number that does not
// parse, a total other than the sum of the sizes); otherwise the name of the
// first entry that would not unpack (its stream missing, short or damaged),
// else of the first whose name the engine or Windows refuses or an earlier
// entry has; nothing when the payload is sound. Without a header there is
// nothing to check.
std::optional<std::string> FindDamage(ModuleResources& resources, ResHandle module, std::int32_t startId);

}  // namespace oxu
