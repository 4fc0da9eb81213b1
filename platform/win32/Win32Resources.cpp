#include "platform/win32/Win32Resources.h"

#include <algorithm>

#include "platform/win32/Boundary.h"
#include "platform/win32/LockedResource.h"
#include "platform/win32/Win32Api.h"

namespace oxu {

namespace {

constexpr std::size_t kStringBuffer = 500;
constexpr int kStringsPerBlock = 16;
const wchar_t* const kStringTable = MAKEINTRESOURCEW(6);  // RT_STRING

HMODULE ModuleOf(ResHandle module) {
    return module != 0 ? reinterpret_cast<HMODULE>(module) : ::GetModuleHandleW(nullptr);
}

// Integer resource identifiers are 16 bits wide: a larger number would be cut
// down to another resource's identifier.
bool IsResourceId(int id) { return id >= 0 && id <= 0xFFFF; }

}  // namespace

// Read from the string table's block as LoadStringW reads it, but without
// user32, which a silent install otherwise never loads: a block holds 16
// strings, each its length in UTF-16 units followed by its units.
std::string Win32Resources::LoadString(ResHandle module, int id) {
    if (!IsResourceId(id)) return {};
    const auto block = win32::LockedResource(ModuleOf(module), kStringTable, id / kStringsPerBlock + 1);
    if (!block) return {};
    const auto* units = reinterpret_cast<const wchar_t*>(block->data());
    const std::size_t count = block->size() / sizeof(wchar_t);
    std::size_t at = 0;
    for (int skipped = 0; skipped < id % kStringsPerBlock && at < count; ++skipped) at += 1 + units[at];
    if (at >= count) return {};
    // Through the 500-unit buffer, the text ending at its first zero as a zero-terminated string does.
    const std::size_t length = std::min<std::size_t>(std::min<std::size_t>(units[at], count - at - 1), kStringBuffer - 1);
    std::size_t end = 0;
    while (end < length && units[at + 1 + end] != L'\0') ++end;
    // A pair of surrogates that the buffer cuts goes whole: half of it is no text.
    if (end == kStringBuffer - 1 && units[at] > end && units[at + end] >= 0xD800 && units[at + end] < 0xDC00) --end;
    return win32::Utf8(std::wstring_view(units + at + 1, end));
}

std::optional<std::span<const std::uint8_t>> Win32Resources::LoadResource(ResHandle module, const std::string& type,
                                                                         int id) {
    if (!IsResourceId(id)) return std::nullopt;
    return win32::LockedResource(ModuleOf(module), win32::Wide(type).c_str(), id);
}

}  // namespace oxu
