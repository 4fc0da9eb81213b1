#include "payload/PayloadCheck.h"

#include <limits>
#include <vector>

#include "payload/CopyEntry.h"
#include "payload/DecompressionStream.h"
#include "payload/Manifest.h"
#include "platform/Exceptions.h"
#include "system/LoadResourceToStream.h"

namespace oxu {

namespace {

class DiscardedFile : public WritableFile {
public:
    std::size_t Write(const void*, std::size_t size) override { return size; }
};

bool Unpacks(ModuleResources& resources, ResHandle module, int id, std::int32_t size) {
    std::vector<std::uint8_t> compressed;
    if (!LoadResourceToStream(resources, module, kStreamType, compressed, id)) return false;
    try {
        DecompressionStream stream(compressed);
        DiscardedFile discarded;
        CopyEntry(stream, size, discarded);
    } catch (const Exception&) {
        return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> FindDamage(ModuleResources& resources, ResHandle module, std::int32_t startId) {
    const std::string headerDamaged;  // no one file's: the header's
    const auto header = SplitManifestString(resources.LoadString(module, startId));
    if (!header) return std::nullopt;
    const auto total = TryStrToInt(header->number);
    const auto count = TryStrToInt(header->rest);
    if (!total || !count) return headerDamaged;

    if (*count > 0 && startId > std::numeric_limits<std::int32_t>::max() - *count) return headerDamaged;
    std::int64_t sum = 0;
    std::optional<std::string> damaged;
    // The engine passes over an entry without ";" too; the total then tells.
    ForEachManifestEntry(resources, module, startId, *count, [&](std::int32_t id, const ManifestFields& entry) {
        const auto size = TryStrToInt(entry.number);
        if (!size || !Unpacks(resources, module, id, *size)) damaged = entry.rest;
        else sum += *size;
        return !damaged;
    });
    if (damaged) return damaged;
    if (sum != *total) return headerDamaged;
    return std::nullopt;
}

}  // namespace oxu
