/*
 * Checks a payload's strings and streams against the stored checksums and reports the first damage
 * found. The header's count is compared with the checksums first, then the manifest is read, its
 * strings are summed, and each entry's stream is loaded and summed in turn; the names are judged
 * last. Identifiers count from startId, and an entry's offset from it is also its checksum's
 * place.
 */
#include "payload/PayloadCheck.h"

#include <limits>
#include <vector>

#include "payload/Crc32.h"
#include "payload/Manifest.h"
#include "payload/PayloadChecksums.h"
#include "payload/PayloadNames.h"

namespace oxu {

namespace {

// Whether the manifest's strings are the ones built, read as stored; the
// manifest was read, so its identifiers fit.
bool StringsAsBuilt(ModuleResources& resources, ResHandle module, std::int32_t startId, std::int32_t count,
                    const Crc32& crc, std::uint32_t checksum) {
    std::uint32_t sum = 0;
    // Starts at 0 to take in the header, and counts in 64 bits so that the highest count still
    // ends the loop.
    for (std::int64_t i = 0; i <= count; ++i)
        sum = AddManifestString(crc, sum, resources.LoadString(module, static_cast<std::int32_t>(startId + i)));
    return sum == checksum;
}

}  // namespace

std::optional<std::string> FindDamage(ModuleResources& resources, ResHandle module, std::int32_t startId,
                                      const Expected<Manifest>& manifest) {
    const std::string manifestDamaged;  // no one file's: the manifest's
    const Crc32 crc;
    const auto stored = resources.LoadResource(module, kChecksumType, startId);
    if (manifest.ok() && !manifest->Present() && !stored) return std::nullopt;
    // The order matters: the count is proved to fit the checksums before the first of them is
    // read.
    if (!manifest.ok() || !manifest->Present() || !stored || !HoldsChecksums(*stored, manifest->Count()) ||
        !StringsAsBuilt(resources, module, startId, manifest->Count(), crc, ChecksumAt(*stored, 0)))
        return manifestDamaged;

    std::vector<std::string> names;
    std::int64_t total = 0;
    for (const ManifestEntry& entry : manifest->Entries()) {
        names.push_back(entry.name);
        total += entry.size;
        const auto stream = resources.LoadResource(module, kStreamType, entry.id);
        const std::uint32_t actual = stream ? crc.Update(0, *stream) : 0;
        // Looked up again: reading the stream may have ended the view of the first lookup.
        const auto checksums = resources.LoadResource(module, kChecksumType, startId);
        // Checksum 0 is for the strings, so entry startId + 3 is compared with checksum 3, even
        // when an earlier identifier was passed over. The total is 64 bits wide and can go past
        // the limit without wrapping.
        if (entry.size < 0 || total > std::numeric_limits<std::int32_t>::max() || !stream || !checksums ||
            actual != ChecksumAt(*checksums, static_cast<std::size_t>(entry.id - startId)))
            return entry.name;
    }
    return FirstRefusedName(names);
}

bool HeaderCountsTheChecksums(ModuleResources& resources, ResHandle module, std::int32_t startId) {
    const auto header = SplitManifestString(resources.LoadString(module, startId));
    const auto stored = resources.LoadResource(module, kChecksumType, startId);
    // Both missing is agreement; one without the other is damage.
    if (!header || !stored) return !header && !stored;
    const auto count = TryStrToInt(header->rest);
    return count && HoldsChecksums(*stored, *count);
}

std::optional<std::string> FindDamage(ModuleResources& resources, ResHandle module, std::int32_t startId) {
    if (!HeaderCountsTheChecksums(resources, module, startId)) return std::string();
    return FindDamage(resources, module, startId, Manifest::Read(resources, module, startId));
}

}  // namespace oxu
