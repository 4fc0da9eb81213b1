// Apart from the heap forms, so that the uninstaller links no string code.
#include "platform/win32/Boundary.h"

#include "platform/win32/Win32Api.h"

namespace oxu::win32 {

namespace {

int Units(std::size_t size) { return size > 0x7FFFFFFF ? 0 : static_cast<int>(size); }

}  // namespace

bool WideInto(std::string_view utf8, wchar_t* out, std::size_t capacity) {
    out[0] = 0;
    if (utf8.empty()) return true;
    const int room = Units(capacity - 1);
    const int units = room ? ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), Units(utf8.size()), out, room) : 0;
    out[units] = 0;
    return units > 0;
}

bool Utf8Into(std::wstring_view wide, char* out, std::size_t capacity) {
    out[0] = 0;
    if (wide.empty()) return true;
    const int room = Units(capacity - 1);
    const int bytes =
        room ? ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), Units(wide.size()), out, room, nullptr, nullptr) : 0;
    out[bytes] = 0;
    return bytes > 0;
}

}  // namespace oxu::win32
