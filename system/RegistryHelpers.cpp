/*
 * Folds the registry's status codes into plain results: whether a key was already there, and a
 * value's text or a default.
 */
#include "system/RegistryHelpers.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace oxu {

bool OpenOrCreateKey(Registry& registry, RegKey root, const std::string& subKey, RegKey& opened) {
    std::uint32_t disposition = 0;
    opened = 0;
    if (registry.CreateKey(root, subKey, "myclass", opened, disposition) != reg::kSuccess) {
        opened = 0;
        return false;
    }
    return disposition == reg::kOpenedExistingKey;
}

std::string ReadRegString(Registry& registry, RegKey key, const std::string& name, const std::string& defaultText) {
    std::array<std::uint8_t, 500> buffer{};
    std::uint32_t size = buffer.size();
    std::uint32_t type = 0;
    if (registry.QueryValue(key, name, type, buffer.data(), size) != reg::kSuccess) return defaultText;
    const auto* begin = reinterpret_cast<const char*>(buffer.data());
    // A stored string need not end in a zero, so the search also stops at the reported size, held
    // to the buffer: three bytes "abc" without a zero give "abc".
    const auto* end = begin + std::min<std::size_t>(size, buffer.size());
    return std::string(begin, std::find(begin, end, '\0'));
}

}  // namespace oxu
