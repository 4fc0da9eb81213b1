/*
 * Tells the tests which installer they run and what that program sees of Windows. The path comes
 * from the environment, and the file's binary type picks the registry view. Registry reads here
 * open their key through that view, so folders derived from them match the program's own. A
 * missing folder value becomes an empty string.
 */
#include "tests/e2e/E2eEnvironment.h"

#include "platform/win32/Boundary.h"

#include <cstdlib>

#include "platform/win32/UniqueHandle.h"

#include <shlobj.h>

namespace oxu::e2e {

std::string SetupExe() {
    const char* path = std::getenv("OXU_SETUP_EXE");
    return path ? path : "oxu-setup.exe";
}

std::string OlderSetupExe() {
    const char* path = std::getenv("OXU_OLDER_SETUP_EXE");
    return path ? path : "";
}

bool ProgramIs32Bit() {
    // Worked out once per process, so the environment must name the program before the first call.
    // A file whose type cannot be read counts as not 32-bit.
    static const bool is32Bit = [] {
        DWORD kind = 0;
        return ::GetBinaryTypeA(SetupExe().c_str(), &kind) && kind == SCS_32BIT_BINARY;
    }();
    return is32Bit;
}

REGSAM ProgramRegistryView() { return ProgramIs32Bit() ? KEY_WOW64_32KEY : KEY_WOW64_64KEY; }

namespace {

win32::UniqueKey OpenInProgramView(HKEY root, const std::string& key) {
    HKEY opened = nullptr;
    const LONG result = ::RegOpenKeyExW(root, win32::Wide(key).c_str(), 0, KEY_READ | ProgramRegistryView(), &opened);
    // A missing key and one that refuses access both end as the null handle.
    return win32::UniqueKey(result == ERROR_SUCCESS ? opened : nullptr);
}

}  // namespace

std::optional<std::string> RegString(HKEY root, const std::string& key, const char* name) {
    const win32::UniqueKey opened = OpenInProgramView(root, key);
    if (!opened) return std::nullopt;
    wchar_t data[1024] = {};
    // One wchar_t is held back, so the zeroed buffer ends the text even if the stored value has no
    // terminator. That leaves 2046 bytes, 1023 characters; a longer value counts as missing.
    DWORD size = sizeof data - sizeof(wchar_t), type = 0;
    if (::RegQueryValueExW(opened.get(), win32::Wide(name ? name : "").c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data),
                           &size) != ERROR_SUCCESS ||
        type != REG_SZ)
        return std::nullopt;
    return win32::Utf8(data);
}

std::optional<DWORD> RegDword(HKEY root, const std::string& key, const char* name) {
    const win32::UniqueKey opened = OpenInProgramView(root, key);
    if (!opened) return std::nullopt;
    DWORD value = 0, size = sizeof value, type = 0;
    if (::RegQueryValueExW(opened.get(), win32::Wide(name ? name : "").c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&value),
                           &size) !=
            ERROR_SUCCESS ||
        type != REG_DWORD)
        return std::nullopt;
    return value;
}

bool KeyExists(HKEY root, const std::string& key) { return bool(OpenInProgramView(root, key)); }

std::string ProgramFilesOfTheProgram() {
    return RegString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesDir")
        .value_or("");
}

// "C:\Program Files" gives "C:\Program Files\OXU\".
std::string ProposedInstallDir() { return ProgramFilesOfTheProgram() + "\\OXU\\"; }

std::string ProgramsFolder() {
    return RegString(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
                     "Programs")
        .value_or("");
}

std::string AllUsersProgramsFolder() {
    wchar_t path[MAX_PATH];
    if (::SHGetFolderPathW(nullptr, CSIDL_COMMON_PROGRAMS, nullptr, SHGFP_TYPE_CURRENT, path) != S_OK) return {};
    return win32::Utf8(path);
}

}  // namespace oxu::e2e
