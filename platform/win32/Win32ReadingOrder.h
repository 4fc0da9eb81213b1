#pragma once
// A message box's reading order: Windows sizes and breaks its lines itself,
// and a text in Arabic or Hebrew reads from the right, aligned there.
#include <string_view>

#include "platform/ui/ReadingOrder.h"
#include "platform/win32/Win32Api.h"

namespace oxu::win32 {

inline UINT MessageBoxReadingOrder(std::wstring_view text) {
    return ui::HoldsRightToLeft(text) ? MB_RTLREADING | MB_RIGHT : 0;
}

}  // namespace oxu::win32
