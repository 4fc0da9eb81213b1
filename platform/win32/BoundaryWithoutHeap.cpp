// Apart from the heap forms, so that the uninstaller links no string code.
#include "platform/win32/Boundary.h"

#include "platform/win32/Win32Api.h"

namespace oxu::win32 {

namespace {

// An oversized length becomes 0, which the Win32 conversions reject as an invalid argument.
int Units(std::size_t size) { return size > 0x7FFFFFFF ? 0 : static_cast<int>(size); }

}  // namespace

bool WideInto(std::string_view utf8, wchar_t* out, std::size_t capacity) {
    // The capacity must be at least 1, because the closing zero is written before anything is
    // checked.
    out[0] = 0;
    if (utf8.empty()) return true;
    // One unit stays free for the closing zero. A room of 0 skips the call, which would otherwise
    // only measure and return a count for text it never wrote.
    const int room = Units(capacity - 1);
    const int units =
        room ? ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), Units(utf8.size()), out, room) : 0;
    // On failure units is 0, so this also cuts off whatever a partial conversion left in the
    // buffer.
    out[units] = 0;
    return units > 0;
}

bool Utf8Into(std::wstring_view wide, char* out, std::size_t capacity) {
    out[0] = 0;
    if (wide.empty()) return true;
    const int room = Units(capacity - 1);
    const int bytes = room ? ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), Units(wide.size()), out,
                                                   room, nullptr, nullptr)
                           : 0;
    out[bytes] = 0;
    return bytes > 0;
}

bool CommandLineInto(std::wstring_view wide, char* out, std::size_t capacity) {
    if (capacity == 0) return false;
    std::size_t length = 0;
    for (std::size_t i = 0; i < wide.size(); ++i) {
        char32_t c = static_cast<char16_t>(wide[i]);
        // Joins a surrogate pair: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. An unpaired
        // one stays as it is and takes three bytes below.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < wide.size() && wide[i + 1] >= 0xDC00 && wide[i + 1] <= 0xDFFF)
            c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<char16_t>(wide[++i]) - 0xDC00);
        const std::size_t bytes = c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
        // Equality is refused too, since the closing zero needs a byte.
        if (length + bytes >= capacity) {
            out[0] = 0;
            return false;
        }
        static constexpr unsigned char kLead[] = {0, 0, 0xC0, 0xE0, 0xF0};
        // Fills from the last byte back, six bits each, leaving the lead byte's bits in c: U+00E9
        // writes A9, then C3.
        for (std::size_t k = bytes - 1; k > 0; --k, c >>= 6) out[length + k] = static_cast<char>(0x80 | (c & 0x3F));
        out[length] = static_cast<char>(bytes == 1 ? c : kLead[bytes] | c);
        length += bytes;
    }
    out[length] = 0;
    return true;
}

}  // namespace oxu::win32
