#include "platform/win32/Win32ShellLinks.h"

#include "platform/win32/Boundary.h"
#include "platform/win32/ComPtr.h"
#include "platform/win32/Win32FileSystem.h"
#include "platform/win32/Win32Api.h"

#include <objbase.h>
#include <shlobj.h>

namespace oxu {

bool Win32ShellLinks::Save(const ShellLinkFields& link, const std::string& linkPath) {
    // At most 259 UTF-16 units and the terminating zero.
    const std::wstring path = win32::Wide(linkPath);
    if (path.empty() || path.size() >= MAX_PATH) return false;
    // COM stays initialised afterwards. A thread without an apartment, as the
    // silent run's, pumps no messages, so it joins the multithreaded one: the
    // shell registers its link object for both kinds, and no hidden window is
    // made. The wizard's thread keeps the single-threaded one of its window.
    ::CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    win32::ComPtr<IShellLinkW> shellLink;
    if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                  shellLink.put_void())))
        return false;
    shellLink->SetPath(win32::Wide(link.target).c_str());
    shellLink->SetWorkingDirectory(win32::Wide(link.workingDirectory).c_str());
    shellLink->SetDescription(win32::Wide(link.description).c_str());
    shellLink->SetArguments(win32::Wide(link.arguments).c_str());

    // The link object's own Save(path) writes through a link planted at the
    // name; its bytes go into memory instead, and from there into a file
    // opened as itself.
    win32::ComPtr<IPersistStream> persist;
    win32::ComPtr<IStream> stream;
    STATSTG written{};
    if (FAILED(shellLink->QueryInterface(IID_IPersistStream, persist.put_void())) ||
        FAILED(::CreateStreamOnHGlobal(nullptr, TRUE, reinterpret_cast<IStream**>(stream.put_void()))) ||
        persist->Save(stream.get(), TRUE) != S_OK || FAILED(stream->Stat(&written, STATFLAG_NONAME)))
        return false;
    std::string bytes(static_cast<std::size_t>(written.cbSize.QuadPart), '\0');
    ULONG read = 0;
    if (FAILED(stream->Seek(LARGE_INTEGER{}, STREAM_SEEK_SET, nullptr)) ||
        FAILED(stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read)) || read != bytes.size())
        return false;
    const auto file = Win32FileSystem().CreateFile(linkPath);
    return file && file->Write(bytes.data(), bytes.size()) == bytes.size() && file->Flush();
}

}  // namespace oxu
