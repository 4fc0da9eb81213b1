#include "platform/win32/Win32ShellLinks.h"

#include "platform/win32/ComPtr.h"
#include "platform/win32/Win32Api.h"

#include <objbase.h>
#include <shlobj.h>

namespace oxu {

bool Win32ShellLinks::Save(const ShellLinkFields& link, const std::string& linkPath) {
    // Each call may come from a thread of its own; COM stays initialised afterwards.
    ::CoInitialize(nullptr);
    win32::ComPtr<IShellLinkA> shellLink;
    if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                  shellLink.put_void())))
        return false;
    shellLink->SetPath(link.target.c_str());
    shellLink->SetWorkingDirectory(link.workingDirectory.c_str());
    shellLink->SetDescription(link.description.c_str());
    shellLink->SetArguments(link.arguments.c_str());

    win32::ComPtr<IPersistFile> file;
    if (FAILED(shellLink->QueryInterface(IID_IPersistFile, file.put_void()))) return false;

    // At most 259 UTF-16 units and the terminating zero; a longer path is not
    // converted at all, and nothing is saved.
    WCHAR widePath[MAX_PATH];
    const int units = ::MultiByteToWideChar(CP_ACP, 0, linkPath.data(), static_cast<int>(linkPath.size()), widePath,
                                            MAX_PATH - 1);
    if (units <= 0) return false;
    widePath[units] = L'\0';
    return file->Save(widePath, TRUE) == S_OK;
}

}  // namespace oxu
