#pragma once
// UTF-16 text as the ANSI calls hand it out: in the system's ANSI code page.
#include <string>
#include <string_view>

namespace oxu::win32 {

std::string AnsiFromWide(std::wstring_view wide);

}  // namespace oxu::win32
