/*
 * Loads one module resource and adds its bytes to a buffer that the caller owns.
 */
#include "system/LoadResourceToStream.h"

namespace oxu {

bool LoadResourceToStream(ModuleResources& resources, ResHandle module, const std::string& typeName,
                          std::vector<std::uint8_t>& stream, int id) {
    auto bytes = resources.LoadResource(module, typeName, id);
    if (!bytes) return false;
    // An empty stream takes over the loaded buffer instead of copying it.
    if (stream.empty()) stream = std::move(*bytes);
    else stream.insert(stream.end(), bytes->begin(), bytes->end());
    return true;
}

}  // namespace oxu
