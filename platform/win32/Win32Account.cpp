#include "platform/win32/Win32Account.h"

#include "platform/win32/Win32ProcessUser.h"

namespace oxu {

// A token that cannot be read is taken for an ordinary account's: the links
// then go where they went before this question was asked.
bool Win32Account::IsLocalSystem() {
    BYTE user[SECURITY_MAX_SID_SIZE];
    BYTE localSystem[SECURITY_MAX_SID_SIZE];
    DWORD size = sizeof localSystem;
    return win32::ProcessUserSid(user) && ::CreateWellKnownSid(WinLocalSystemSid, nullptr, localSystem, &size) &&
           ::EqualSid(user, localSystem);
}

}  // namespace oxu
