#pragma once
// A typed resource of a loaded module, where Windows keeps it; without the
// heap, for both programs.
#include <cstdint>
#include <optional>
#include <span>

#include "platform/win32/Win32Api.h"

namespace oxu::win32 {

// Nothing when the module has no such resource.
std::optional<std::span<const std::uint8_t>> LockedResource(HMODULE module, const wchar_t* type, int id);

}  // namespace oxu::win32
