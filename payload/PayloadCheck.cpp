#include "payload/PayloadCheck.h"

#include <limits>
#include <vector>

#include "payload/CopyEntry.h"
#include "payload/DecompressionStream.h"
#include "payload/Manifest.h"
#include "payload/PayloadNames.h"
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
    const std::string manifestDamaged;  // no one file's: the manifest's
    std::optional<std::string> damaged;
    try {
        const auto manifest = Manifest::Read(resources, module, startId);
        if (!manifest) return std::nullopt;
        const std::int32_t count = manifest->Count();
        if (count > 0 && startId > std::numeric_limits<std::int32_t>::max() - count) return manifestDamaged;

        std::vector<std::string> names;
        std::int64_t total = 0;
        // The engine passes over an entry without ";" too; the total then tells.
        manifest->ForEachEntry([&](const ManifestEntry& entry) {
            names.push_back(entry.name);
            total += entry.size;
            if (!Unpacks(resources, module, entry.id, entry.size)) damaged = entry.name;
            return !damaged;
        });
        if (!damaged && total != manifest->Total()) return manifestDamaged;
        if (!damaged) damaged = FirstRefusedName(names);
    } catch (const Exception&) {
        return manifestDamaged;
    }
    return damaged;
}

}  // namespace oxu
