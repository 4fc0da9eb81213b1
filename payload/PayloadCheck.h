#pragma once
// The whole payload read once through, before anything is written: a damaged
// setup program is found while it has changed nothing yet.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/ModuleResources.h"

namespace oxu {

// Reads the manifest as the engine does and inflates every entry's stream as
// the engine does, to its size and on to its end, writing nothing. Returns the
// name of the first entry that would not unpack (its size unreadable, its stream
// missing, short or damaged); empty text when the header itself is wrong (a
// number that does not parse, or a total other than the sum of the sizes);
// nothing when the payload is sound. Without a header there is nothing to check.
std::optional<std::string> FindDamage(ModuleResources& resources, ResHandle module, std::int32_t startId);

}  // namespace oxu
