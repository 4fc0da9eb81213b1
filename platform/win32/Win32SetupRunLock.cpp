#include "platform/win32/Boundary.h"
#include "platform/win32/Win32RunLock.h"
#include "product/Product.h"

namespace oxu::win32 {

// The wizard, the uninstaller's question or its closing message; each may be
// behind a box of its own, which is the one to bring up.
void Win32SetupRunLock::ShowTheOtherRun() {
    for (const char* caption : {kInstallerCaption, kUninstallerCaption}) {
        const WidePath<64> title(caption);
        const HWND window = ::FindWindowW(nullptr, title.c_str());
        if (!window) continue;
        if (::IsIconic(window)) ::ShowWindowAsync(window, SW_RESTORE);
        ::SetForegroundWindow(::GetLastActivePopup(window));
        return;
    }
}

}  // namespace oxu::win32
