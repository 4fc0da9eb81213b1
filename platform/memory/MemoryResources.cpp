/*
 * Stores and finds strings and typed resources in two maps keyed by module and id. The type name
 * is upper-cased on each store, removal and lookup, so its letter case makes no difference. A
 * missing string reads as empty, a missing resource as nullopt.
 */
#include "platform/memory/MemoryResources.h"

#include "platform/Text.h"

namespace oxu {

void MemoryResources::PutString(int id, std::string text, ResHandle module) {
    strings_[{module, id}] = std::move(text);
}

void MemoryResources::PutResource(const std::string& type, int id, std::vector<std::uint8_t> bytes, ResHandle module) {
    resources_[{module, UpperCase(type), id}] = std::move(bytes);
}

void MemoryResources::RemoveResource(const std::string& type, int id, ResHandle module) {
    resources_.erase({module, UpperCase(type), id});
}

std::string MemoryResources::LoadString(ResHandle module, int id) {
    auto it = strings_.find({module, id});
    if (it == strings_.end()) return {};
    return AsLoadStringReadsIt(it->second);
}

std::optional<std::span<const std::uint8_t>> MemoryResources::LoadResource(ResHandle module, const std::string& type,
                                                                          int id) {
    auto it = resources_.find({module, UpperCase(type), id});
    if (it == resources_.end()) return std::nullopt;
    // The span points into the stored vector, so it is valid only until that entry is replaced or
    // removed.
    return std::span<const std::uint8_t>(it->second);
}

}  // namespace oxu
