/*
 * Measures the text in the ANSI code page first, then fills a string of that size; characters the
 * page lacks are replaced, not refused.
 */
#include "platform/win32/AnsiFromWide.h"

#include "platform/win32/Win32Api.h"

namespace oxu::win32 {

std::string AnsiFromWide(std::wstring_view wide) {
    const int units = static_cast<int>(wide.size());
    const int size = ::WideCharToMultiByte(CP_ACP, 0, wide.data(), units, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    ::WideCharToMultiByte(CP_ACP, 0, wide.data(), units, text.data(), size, nullptr, nullptr);
    return text;
}

}  // namespace oxu::win32
