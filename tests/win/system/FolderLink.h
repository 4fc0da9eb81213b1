#pragma once
// A link to a folder, as people make one to move a program to another drive
// (mklink /J), taken away again afterwards without its target. Windows makes a
// junction. Wine 8 makes none (FSCTL_SET_REPARSE_POINT is not supported and
// CreateSymbolicLink does nothing) but shows a Unix symbolic link to a folder
// as a reparse point: there ln and rm make and remove the link.
#include <chrono>
#include <string>
#include <thread>

#include "platform/win32/UniqueHandle.h"
#include "platform/win32/Win32Api.h"

#include <winioctl.h>  // after <windows.h>, which it needs

namespace oxu::test {

class FolderLink {
public:
    // Both full paths without a trailing "\"; the target exists, the link does not.
    FolderLink(std::string link, const std::string& target) : link_(std::move(link)) {
        if (MakeJunction(target)) return;
        byUnixLink_ = true;
        RunUnix("Z:\\bin\\ln", "ln -s \"" + UnixPath(target) + "\" \"" + UnixPath(link_) + "\"");
        WaitUntil([&] { return IsLink(); });
    }
    ~FolderLink() {
        if (!byUnixLink_) {
            ::RemoveDirectoryA(link_.c_str());  // a junction's own entry, never its target
            return;
        }
        RunUnix("Z:\\bin\\rm", "rm -f \"" + UnixPath(link_) + "\"");
        WaitUntil([&] { return ::GetFileAttributesA(link_.c_str()) == INVALID_FILE_ATTRIBUTES; });
    }
    FolderLink(const FolderLink&) = delete;
    FolderLink& operator=(const FolderLink&) = delete;

    // The link's own entry is there, as a reparse point.
    bool IsLink() const {
        const DWORD attributes = ::GetFileAttributesA(link_.c_str());
        return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
    }

private:
    bool MakeJunction(const std::string& target) {
        if (!::CreateDirectoryA(link_.c_str(), nullptr)) return false;
        bool made = false;
        {
            win32::UniqueFile folder(::CreateFileA(link_.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                                   FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
            // The mount-point form of REPARSE_DATA_BUFFER: the target in NT form, and an empty print name.
            const std::wstring substitute = L"\\??\\" + std::wstring(target.begin(), target.end());
            struct {
                DWORD tag = IO_REPARSE_TAG_MOUNT_POINT;
                WORD dataLength = 0, reserved = 0;
                WORD substituteOffset = 0, substituteLength = 0, printOffset = 0, printLength = 0;
                wchar_t names[2 * MAX_PATH] = {};
            } data;
            data.substituteLength = static_cast<WORD>(substitute.size() * sizeof(wchar_t));
            data.printOffset = static_cast<WORD>(data.substituteLength + sizeof(wchar_t));
            substitute.copy(data.names, substitute.size());
            data.dataLength = static_cast<WORD>(4 * sizeof(WORD) + data.printOffset + sizeof(wchar_t));
            DWORD returned = 0;
            made = folder && ::DeviceIoControl(folder.get(), FSCTL_SET_REPARSE_POINT, &data,
                                               data.dataLength + 8, nullptr, 0, &returned, nullptr);
        }
        if (!made) ::RemoveDirectoryA(link_.c_str());
        return made && IsLink();
    }

    // Wine's name of a Windows path in the Unix file system. The test's paths are ASCII.
    static std::string UnixPath(const std::string& path) {
        using ToUnix = char*(CDECL*)(const wchar_t*);
        // Through void*: GetProcAddress gives every export one function type.
        const auto toUnix = reinterpret_cast<ToUnix>(
            reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA("kernel32"), "wine_get_unix_file_name")));
        char* unixPath = toUnix ? toUnix(std::wstring(path.begin(), path.end()).c_str()) : nullptr;
        if (!unixPath) return "";
        std::string result(unixPath);
        ::HeapFree(::GetProcessHeap(), 0, unixPath);
        return result;
    }

    // Wine starts a file that is not a Windows program as a Unix process. It
    // gives back no handles for it: what it leaves in PROCESS_INFORMATION is
    // stale, and may name one of this process's own handles, so none is closed.
    static void RunUnix(const char* program, std::string commandLine) {
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION started{};
        ::CreateProcessA(program, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started);
    }

    // A Unix process gives Wine no handle to wait on: its effect is waited for.
    template <class Condition>
    static void WaitUntil(Condition done) {
        for (int tries = 0; tries < 100 && !done(); ++tries) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }

    std::string link_;
    bool byUnixLink_ = false;
};

}  // namespace oxu::test
