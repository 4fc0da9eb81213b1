#pragma once
// Files and folders as the Win32 file API sees them, every name in UTF-8: paths are resolved
// against the process's current drive and folder.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace oxu {

inline constexpr std::uint32_t kAttrDirectory = 0x10;
inline constexpr std::uint32_t kAttrReparsePoint = 0x400;  // a junction or a symbolic link, listed as itself

struct DirEntry {
    std::string name;
    std::uint32_t attributes = 0;
};

// Why an existing file cannot be opened for writing now.
enum class WriteRefusal {
    kNone,
    kInUse,     // a program holds it open (a running program holds its own file)
    kReadOnly,  // its read-only attribute is set
    kAccessDenied,
};

class WritableFile {
public:
    virtual ~WritableFile() = default;  // closes the file
    // Returns the count actually written.
    virtual std::size_t Write(const void* data, std::size_t size) = 0;
};

class FileSystem {
public:
    virtual ~FileSystem() = default;

    virtual bool SetCurrentDirectory(const std::string& path) = 0;
    virtual bool CreateDirectory(const std::string& path) = 0;
    // The current drive and folder in full, also when it is longer than the
    // MAX_PATH; empty only when the system cannot tell.
    virtual std::string GetCurrentDirectory() = 0;

    // FindFirstFile/FindNextFile/FindClose over a pattern such as "C:\x\*.*",
    // in the order the system lists; nothing is visited when the folder is missing.
    virtual void ListFolder(const std::string& pattern,
                            const std::function<void(const DirEntry&)>& visit) = 0;

    // True only for an existing file, not for a folder.
    virtual bool FileExists(const std::string& path) = 0;
    // True only for an existing folder, not for a file.
    virtual bool FolderExists(const std::string& path) = 0;
    // Opens an existing file for writing without sharing and closes it at once,
    // changing nothing. kNone when that works, and also for a missing file, a
    // folder or a failure of no named cause: writing meets and reports those.
    virtual WriteRefusal ProbeWriting(const std::string& path) = 0;
    // CreateFile with GENERIC_READ|GENERIC_WRITE, no sharing, CREATE_ALWAYS, replacing
    // also a hidden or system file, which keeps those attributes;
    // null when the file cannot be created.
    virtual std::unique_ptr<WritableFile> CreateFile(const std::string& path) = 0;
    // Opens or creates the file for writing at its end, shared for reading;
    // null when it cannot.
    virtual std::unique_ptr<WritableFile> OpenForAppend(const std::string& path) = 0;
};

}  // namespace oxu
