#pragma once
// Reads a shortcut back through the shell's link object, the way Explorer does; texts in UTF-8.
#include <optional>
#include <string>

#include "platform/win32/Boundary.h"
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
    win32::ComPtr<IShellLinkW> link;
    win32::ComPtr<IPersistFile> file;
    if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.put_void())) ||
        FAILED(link->QueryInterface(IID_IPersistFile, file.put_void())))
        return std::nullopt;
    if (FAILED(file->Load(win32::Wide(linkPath).c_str(), STGM_READ))) return std::nullopt;
    wchar_t text[4][INFOTIPSIZE] = {};
    // By its item list first, as Explorer resolves a shortcut: Wine keeps the
    // path beside it only in the ANSI code page, which loses other letters.
    PIDLIST_ABSOLUTE items = nullptr;
    if (FAILED(link->GetIDList(&items)) || !items || !::SHGetPathFromIDListW(items, text[0]))
        link->GetPath(text[0], MAX_PATH, nullptr, SLGP_RAWPATH);
    ::CoTaskMemFree(items);
    link->GetWorkingDirectory(text[1], MAX_PATH);
    link->GetArguments(text[2], INFOTIPSIZE);
    link->GetDescription(text[3], INFOTIPSIZE);
    return ShellLinkRead{win32::Utf8(text[0]), win32::Utf8(text[1]), win32::Utf8(text[2]), win32::Utf8(text[3])};
}

}  // namespace oxu::test
