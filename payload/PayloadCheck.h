#pragma once
// The whole payload checked before anything is written: a damaged setup
// program is found while it has changed nothing yet.
#include <cstdint>
#include <optional>
#include <string>

#include "payload/Manifest.h"
#include "platform/ModuleResources.h"

namespace oxu {

// Compares the payload with its checksums (PayloadChecksums.h) at reading
// speed, inflating nothing: the engine checks each stream's own Adler-32 as it
// unpacks. Returns empty text when the manifest itself is damaged (a string
// that is not the one built, a number that does not parse, the checksums
// missing or not one for each entry); otherwise the name of the first entry
// whose stream is missing or not the one built, or whose size is negative or
// takes the total past 32 bits, else of the first whose name the engine or
// Windows refuses or an earlier entry has; nothing when the payload is sound.
// Without a header and without checksums there is no payload to check.
std::optional<std::string> FindDamage(ModuleResources& resources, ResHandle module, std::int32_t startId);
// Whether the header's count and the checksums agree, or neither is there: read
// before the entries, so that a damaged count (up to two thousand million
// entries) is found at once instead of after every identifier is looked up.
bool HeaderCountsTheChecksums(ModuleResources& resources, ResHandle module, std::int32_t startId);
// FindDamage for the manifest as it was read once, after HeaderCountsTheChecksums.
std::optional<std::string> FindDamage(ModuleResources& resources, ResHandle module, std::int32_t startId,
                                      const Expected<Manifest>& manifest);

}  // namespace oxu
