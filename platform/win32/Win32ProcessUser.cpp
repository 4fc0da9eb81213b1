/*
 * Copies the user SID of the process's own token into the caller's buffer; false when a step
 * fails.
 */
#include "platform/win32/Win32ProcessUser.h"

#include "platform/win32/UniqueHandle.h"

namespace oxu::win32 {

bool ProcessUserSid(BYTE (&sid)[SECURITY_MAX_SID_SIZE]) {
    HANDLE token = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
    UniqueKernelObject owner(token);
    // Windows writes the SID behind the TOKEN_USER that points to it.
    alignas(TOKEN_USER) BYTE buffer[sizeof(TOKEN_USER) + SECURITY_MAX_SID_SIZE];
    DWORD size = 0;
    if (!::GetTokenInformation(token, TokenUser, buffer, sizeof buffer, &size)) return false;
    return ::CopySid(sizeof sid, sid, reinterpret_cast<TOKEN_USER*>(buffer)->User.Sid);
}

}  // namespace oxu::win32
