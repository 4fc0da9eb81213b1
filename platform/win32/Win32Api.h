#pragma once
// The one place that includes the Windows headers, with their macros tamed.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#undef CreateDirectory
#undef CreateFile
#undef GetCurrentDirectory
#undef SetCurrentDirectory
#undef GetDiskFreeSpace
#undef GetLogicalDriveStrings
#undef GetDriveType
#undef LoadString
#undef MessageBox
#undef DeleteFile
#undef RemoveDirectory
