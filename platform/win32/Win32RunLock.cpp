#include "platform/win32/Win32RunLock.h"

namespace oxu::win32 {

namespace {

// In the machine's namespace, not the session's: a second session (another
// user switched to, a remote desktop) installs into the same Program Files
// and HKEY_LOCAL_MACHINE, so its run must see this one.
constexpr const wchar_t* kMutexName = L"Global\\OXU Setup";

}  // namespace

bool Win32RunLock::Take() {
    mutex_.reset(::CreateMutexW(nullptr, FALSE, kMutexName));
    const DWORD error = ::GetLastError();
    if (mutex_ && error != ERROR_ALREADY_EXISTS) return true;
    mutex_.reset();
    // Made by another account whose run this one may not open: held as well. Any other
    // failure tells nothing of another run, and the run goes on as it would without the lock.
    return error != ERROR_ALREADY_EXISTS && error != ERROR_ACCESS_DENIED;
}

void Win32RunLock::Share() { mutex_.reset(::CreateMutexW(nullptr, FALSE, kMutexName)); }

}  // namespace oxu::win32
