#pragma once
// A window's DPI and the frame around its client area at that DPI. Windows 10
// (1607 and later) tells both for each window; earlier systems draw every
// window at the system DPI, which is then the answer.
#include "platform/win32/Boundary.h"
#include "platform/win32/Win32Api.h"

namespace oxu::win32 {

// The scale of a window, or of the system for none.
Scale ScaleOf(HWND window);

// The outer size of a window of that style whose client area has the given device size.
SIZE OuterSize(SIZE client, DWORD style, DWORD exStyle, const Scale& scale);

}  // namespace oxu::win32
