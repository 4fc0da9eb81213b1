#include "platform/win32/Win32Resources.h"

#include "platform/win32/Boundary.h"
#include "platform/win32/Win32Api.h"

namespace oxu {

namespace {

constexpr int kStringBuffer = 500;

HMODULE ModuleOf(ResHandle module) {
    return module != 0 ? reinterpret_cast<HMODULE>(module) : ::GetModuleHandleW(nullptr);
}

// Integer resource identifiers are 16 bits wide: a larger number would be cut
// down to another resource's identifier.
bool IsResourceId(int id) { return id >= 0 && id <= 0xFFFF; }

}  // namespace

std::string Win32Resources::LoadString(ResHandle module, int id) {
    if (!IsResourceId(id)) return {};
    wchar_t buffer[kStringBuffer];
    const int length = ::LoadStringW(ModuleOf(module), static_cast<UINT>(id), buffer, kStringBuffer);
    if (length <= 0) return {};
    // The text ends at its first zero, as a zero-terminated string does.
    const std::wstring_view text(buffer, static_cast<std::size_t>(length));
    return win32::Utf8(text.substr(0, text.find(L'\0')));
}

std::optional<std::span<const std::uint8_t>> Win32Resources::LoadResource(ResHandle module, const std::string& type,
                                                                         int id) {
    if (!IsResourceId(id)) return std::nullopt;
    const HMODULE handle = ModuleOf(module);
    const HRSRC info = ::FindResourceW(handle, MAKEINTRESOURCEW(id), win32::Wide(type).c_str());
    if (!info) return std::nullopt;
    // A loaded resource lies in the module's image until the module is
    // unloaded: FreeResource does nothing since 32-bit Windows, so none is owed.
    const HGLOBAL loaded = ::LoadResource(handle, info);
    const auto* bytes = loaded ? static_cast<const std::uint8_t*>(::LockResource(loaded)) : nullptr;
    if (!bytes) return std::nullopt;
    return std::span<const std::uint8_t>(bytes, ::SizeofResource(handle, info));
}

}  // namespace oxu
