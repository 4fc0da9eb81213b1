#include "tests/e2e/E2eEnvironment.h"

#include <cstdlib>

namespace oxu::e2e {

std::string SetupExe() {
    const char* path = std::getenv("OXU_SETUP_EXE");
    return path ? path : "oxu-setup.exe";
}

bool ProgramIs32Bit() {
    static const bool is32Bit = [] {
        DWORD kind = 0;
        return ::GetBinaryTypeA(SetupExe().c_str(), &kind) && kind == SCS_32BIT_BINARY;
    }();
    return is32Bit;
}

REGSAM ProgramRegistryView() { return ProgramIs32Bit() ? KEY_WOW64_32KEY : KEY_WOW64_64KEY; }

std::optional<std::string> RegString(HKEY root, const std::string& key, const char* name) {
    HKEY opened = nullptr;
    if (::RegOpenKeyExA(root, key.c_str(), 0, KEY_READ | ProgramRegistryView(), &opened) != ERROR_SUCCESS)
        return std::nullopt;
    char data[1024] = {};
    DWORD size = sizeof data - 1, type = 0;
    const LONG result = ::RegQueryValueExA(opened, name, nullptr, &type, reinterpret_cast<BYTE*>(data), &size);
    ::RegCloseKey(opened);
    if (result != ERROR_SUCCESS || type != REG_SZ) return std::nullopt;
    return std::string(data);
}

bool KeyExists(HKEY root, const std::string& key) {
    HKEY opened = nullptr;
    if (::RegOpenKeyExA(root, key.c_str(), 0, KEY_READ | ProgramRegistryView(), &opened) != ERROR_SUCCESS) return false;
    ::RegCloseKey(opened);
    return true;
}

std::string ProgramFilesOfTheProgram() {
    return RegString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesDir")
        .value_or("");
}

std::string ProposedInstallDir() { return ProgramFilesOfTheProgram() + "\\OXU\\"; }

std::string ProgramsFolder() {
    return RegString(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
                     "Programs")
        .value_or("");
}

}  // namespace oxu::e2e
