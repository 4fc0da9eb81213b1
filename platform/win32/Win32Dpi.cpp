#include "platform/win32/Win32Dpi.h"

namespace oxu::win32 {

namespace {

// A user32 function that Windows 7 and 8 lack; null there. user32 is loaded
// by the time a window exists. Looked up at each of the few calls.
template <class Function>
Function UserFunction(const char* name) {
    const FARPROC found = ::GetProcAddress(::GetModuleHandleW(L"user32.dll"), name);
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(found));
}

int SystemDpi() {
    HDC screen = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    return dpi;
}

}  // namespace

Scale ScaleOf(HWND window) {
    const auto dpiForWindow = UserFunction<UINT(WINAPI*)(HWND)>("GetDpiForWindow");
    const UINT dpi = window && dpiForWindow ? dpiForWindow(window) : 0;
    return Scale(dpi ? static_cast<int>(dpi) : SystemDpi());
}

SIZE OuterSize(SIZE client, DWORD style, DWORD exStyle, const Scale& scale) {
    const auto adjustForDpi =
        UserFunction<BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT)>("AdjustWindowRectExForDpi");
    RECT r{0, 0, client.cx, client.cy};
    if (adjustForDpi)
        adjustForDpi(&r, style, FALSE, exStyle, static_cast<UINT>(scale.Dpi()));
    else
        ::AdjustWindowRectEx(&r, style, FALSE, exStyle);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

}  // namespace oxu::win32
