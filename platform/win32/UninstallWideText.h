#pragma once
// The uninstaller's texts at the Win32 boundary: UTF-8 inside, UTF-16 in
// buffers of their own at each call, since the uninstaller has no heap.
#include <string_view>

#include "platform/FixedText.h"
#include "platform/win32/Boundary.h"

namespace oxu::win32 {

// Any PathText fits: its UTF-8 never takes fewer bytes than its UTF-16 takes
// units. Any other text is checked (fits()) and refused when it does not:
// cut short, or empty, it would name another file or key than the one meant.
using WidePathText = WidePath<uninstall::kPathCapacity>;

// Empty when it does not fit or is not text.
inline uninstall::PathText PathFromWide(std::wstring_view wide) {
    char text[uninstall::kPathCapacity];
    return Utf8Into(wide, text, sizeof text) ? uninstall::PathText(text) : uninstall::PathText();
}

}  // namespace oxu::win32
