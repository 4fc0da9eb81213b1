#pragma once
// Reads a shortcut back through the shell's link object, the way Explorer does.
#include <optional>
#include <string>

#include "platform/win32/ComPtr.h"
#include "platform/win32/Win32Api.h"

#include <objbase.h>
#include <shlobj.h>

namespace oxu::test {

struct ShellLinkRead {
    std::string target;
    std::string workingFolder;
    std::string arguments;
    std::string description;
};

inline std::optional<ShellLinkRead> ReadShellLink(const std::string& linkPath) {
    ::CoInitialize(nullptr);
    win32::ComPtr<IShellLinkA> link;
    win32::ComPtr<IPersistFile> file;
    if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA, link.put_void())) ||
        FAILED(link->QueryInterface(IID_IPersistFile, file.put_void())))
        return std::nullopt;
    WCHAR widePath[MAX_PATH];
    if (!::MultiByteToWideChar(CP_ACP, 0, linkPath.c_str(), -1, widePath, MAX_PATH)) return std::nullopt;
    if (FAILED(file->Load(widePath, STGM_READ))) return std::nullopt;
    char text[4][INFOTIPSIZE] = {};
    link->GetPath(text[0], MAX_PATH, nullptr, SLGP_RAWPATH);
    link->GetWorkingDirectory(text[1], MAX_PATH);
    link->GetArguments(text[2], INFOTIPSIZE);
    link->GetDescription(text[3], INFOTIPSIZE);
    return ShellLinkRead{text[0], text[1], text[2], text[3]};
}

}  // namespace oxu::test
