// The window of the run that holds the lock, found by the process id that
// the run published with it, never by a caption that any program may use.
#include "platform/win32/Win32RunLock.h"

namespace oxu::win32 {

namespace {

struct WindowSearch {
    DWORD process;
    HWND found;
};

// The process's first visible window that no other window owns: the wizard,
// or the uninstaller's question or closing message.
BOOL CALLBACK StopAtMainWindow(HWND window, LPARAM parameter) {
    auto& search = *reinterpret_cast<WindowSearch*>(parameter);
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    if (process != search.process || !::IsWindowVisible(window) || ::GetWindow(window, GW_OWNER)) return TRUE;
    search.found = window;
    return FALSE;
}

}  // namespace

// The window may be behind a box of its own, which is the one to bring up.
void Win32RunLock::ShowTheOtherRun() {
    WindowSearch search{HolderProcessId(), nullptr};
    if (!search.process) return;
    ::EnumWindows(StopAtMainWindow, reinterpret_cast<LPARAM>(&search));
    if (!search.found) return;
    if (::IsIconic(search.found)) ::ShowWindowAsync(search.found, SW_RESTORE);
    ::SetForegroundWindow(::GetLastActivePopup(search.found));
}

}  // namespace oxu::win32
