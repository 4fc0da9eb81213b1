#include "platform/win32/LockedResource.h"

namespace oxu::win32 {

// A loaded resource lies in the module's image until the module is unloaded:
// FreeResource does nothing since 32-bit Windows, so none is owed.
std::optional<std::span<const std::uint8_t>> LockedResource(HMODULE module, const wchar_t* type, int id) {
    const HRSRC info = ::FindResourceW(module, MAKEINTRESOURCEW(id), type);
    if (!info) return std::nullopt;
    const HGLOBAL loaded = ::LoadResource(module, info);
    const auto* bytes = loaded ? static_cast<const std::uint8_t*>(::LockResource(loaded)) : nullptr;
    if (!bytes) return std::nullopt;
    return std::span<const std::uint8_t>(bytes, ::SizeofResource(module, info));
}

}  // namespace oxu::win32
