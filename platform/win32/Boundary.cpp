/*
 * Converts whole strings between UTF-8 and UTF-16 on the heap, measuring first and then filling,
 * and scales lengths between design units and device pixels.
 */
#include "platform/win32/Boundary.h"

#include "platform/win32/Win32Api.h"

namespace oxu::win32 {

namespace {

// A size beyond int becomes 0, which both conversions answer with an empty result instead of
// passing Win32 a wrapped length.
int Units(std::size_t size) { return size > 0x7FFFFFFF ? 0 : static_cast<int>(size); }

// Halves away from zero, as Windows' MulDiv rounds.
int Rounded(int value, int divisor) {
    // Division truncates toward zero, so a negative value is mirrored first: -3 over 2 gives -((1
    // + 3) / 2) = -2.
    return value >= 0 ? (value + divisor / 2) / divisor : -((divisor / 2 - value) / divisor);
}

}  // namespace

std::wstring Wide(std::string_view utf8) {
    const int size = Units(utf8.size());
    const int units = size ? ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, nullptr, 0) : 0;
    std::wstring wide(static_cast<std::size_t>(units), L'\0');
    if (units) ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, wide.data(), units);
    return wide;
}

std::string Utf8(std::wstring_view wide) {
    const int size = Units(wide.size());
    const int bytes =
        size ? ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), size, nullptr, 0, nullptr, nullptr) : 0;
    std::string utf8(static_cast<std::size_t>(bytes), '\0');
    if (bytes)
        ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), size, utf8.data(), bytes, nullptr, nullptr);
    return utf8;
}

int Scale::ToDevice(int design) const { return Rounded(design * dpi_, kDesignDpi); }

int Scale::ToDesign(int device) const { return Rounded(device * kDesignDpi, dpi_); }

ui::Rect Scale::ToDevice(const ui::Rect& design) const {
    const int left = ToDevice(design.left);
    const int top = ToDevice(design.top);
    // Sizes are differences of scaled edges: at 144 DPI, left 1 and width 1 give edges 2 and 3, so
    // width 1, where scaling the width alone would give 2.
    return {left, top, ToDevice(design.left + design.width) - left, ToDevice(design.top + design.height) - top};
}

}  // namespace oxu::win32
