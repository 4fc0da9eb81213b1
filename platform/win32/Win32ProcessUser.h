#pragma once
// The user SID of the process's token; shared by both programs.
#include "platform/win32/Win32Api.h"

namespace oxu::win32 {

bool ProcessUserSid(BYTE (&sid)[SECURITY_MAX_SID_SIZE]);

}  // namespace oxu::win32
