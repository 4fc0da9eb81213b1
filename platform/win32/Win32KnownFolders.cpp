/*
 * Asks the shell for the programs folder shared by all users.
 */
#include "platform/win32/Win32KnownFolders.h"

#include "platform/win32/Boundary.h"
#include "platform/win32/Win32Api.h"

#include <shlobj.h>

namespace oxu {

std::string Win32KnownFolders::AllUsersPrograms() {
    wchar_t path[MAX_PATH];
    // S_FALSE, for a folder that does not exist, also gives an empty string.
    if (::SHGetFolderPathW(nullptr, CSIDL_COMMON_PROGRAMS, nullptr, SHGFP_TYPE_CURRENT, path) != S_OK) return {};
    return win32::Utf8(path);
}

}  // namespace oxu
