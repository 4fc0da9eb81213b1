#pragma once
// A folder of the test's own on drive C:, emptied before use and removed with
// everything in it afterwards.
#include <string>
#include <vector>

#include "platform/win32/Boundary.h"
#include "platform/win32/UniqueHandle.h"
#include "platform/win32/Win32Api.h"

namespace oxu::test {

// In UTF-16 under the "\\?\" prefix, so that folders deeper than MAX_PATH go too.
inline void RemoveTreeWide(const std::wstring& folder) {
    WIN32_FIND_DATAW entry;
    {
        win32::UniqueFind search(::FindFirstFileW((folder + L"\\*").c_str(), &entry));
        if (search) {
            do {
                const std::wstring name = entry.cFileName;
                if (name == L"." || name == L"..") continue;
                const std::wstring path = folder + L"\\" + name;
                if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                    RemoveTreeWide(path);
                } else {
                    ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                    ::DeleteFileW(path.c_str());
                }
            } while (::FindNextFileW(search.get(), &entry));
        }
    }
    ::RemoveDirectoryW(folder.c_str());
}

// A full path such as C:\x or C:\x\, in UTF-8.
inline void RemoveTree(std::string folder) {
    // The prefix turns off the system's path clean-up: no separator may close the path.
    while (folder.size() > 3 && folder.back() == '\\') folder.pop_back();
    RemoveTreeWide(L"\\\\?\\" + win32::Wide(folder));
}

class ScratchFolder {
public:
    explicit ScratchFolder(std::string path) : path_(std::move(path)) {
        RemoveTree(path_);
        ::CreateDirectoryW(win32::Wide(path_).c_str(), nullptr);
    }
    ~ScratchFolder() {
        // A folder that is current cannot be removed.
        ::SetCurrentDirectoryW(L"C:\\");
        RemoveTree(path_);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& Path() const { return path_; }  // without a trailing "\"

private:
    std::string path_;
};

// The names in a folder (ending with "\\"), "." and ".." left out.
inline std::vector<std::string> NamesIn(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW entry;
    win32::UniqueFind search(::FindFirstFileW(win32::Wide(folder + "*").c_str(), &entry));
    if (!search) return names;
    do {
        const std::wstring_view name = entry.cFileName;
        if (name != L"." && name != L"..") names.push_back(win32::Utf8(name));
    } while (::FindNextFileW(search.get(), &entry));
    return names;
}

inline bool FileExists(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesW(win32::Wide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

inline bool FolderExists(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesW(win32::Wide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace oxu::test
