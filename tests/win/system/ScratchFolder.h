#pragma once
// A folder of the test's own on drive C:, emptied before use and removed with
// everything in it afterwards.
#include <string>

#include "platform/win32/UniqueHandle.h"
#include "platform/win32/Win32Api.h"

namespace oxu::test {

inline void RemoveTree(const std::string& folder) {
    WIN32_FIND_DATAA entry;
    {
        win32::UniqueFind search(::FindFirstFileA((folder + "\\*").c_str(), &entry));
        if (search) {
            do {
                const std::string name = entry.cFileName;
                if (name == "." || name == "..") continue;
                const std::string path = folder + "\\" + name;
                if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                    RemoveTree(path);
                } else {
                    ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                    ::DeleteFileA(path.c_str());
                }
            } while (::FindNextFileA(search.get(), &entry));
        }
    }
    ::RemoveDirectoryA(folder.c_str());
}

class ScratchFolder {
public:
    explicit ScratchFolder(std::string path) : path_(std::move(path)) {
        RemoveTree(path_);
        ::CreateDirectoryA(path_.c_str(), nullptr);
    }
    ~ScratchFolder() {
        // A folder that is current cannot be removed.
        ::SetCurrentDirectoryA("C:\\");
        RemoveTree(path_);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& Path() const { return path_; }  // without a trailing "\"

private:
    std::string path_;
};

inline bool FileExists(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

inline bool FolderExists(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace oxu::test
