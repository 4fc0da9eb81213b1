#pragma once
// Files and folders as the Win32 file API sees them, every name in UTF-8: paths are resolved
// against the process's current drive and folder.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/Callback.h"

namespace oxu {

inline constexpr std::uint32_t kAttrHidden = 0x2;
inline constexpr std::uint32_t kAttrSystem = 0x4;
inline constexpr std::uint32_t kAttrDirectory = 0x10;
inline constexpr std::uint32_t kAttrReparsePoint = 0x400;  // a junction or a symbolic link, listed as itself

// The rights a folder or file gets when it is made.
enum class FolderRights {
    kInherited,  // what the folder above gives
    // Program Files' kind, closed to inheritance: Administrators, SYSTEM and
    // TrustedInstaller may change it, Users only read and run it.
    kProtected,
};

// An entry as itself: a link is described, not followed.
struct EntryFacts {
    bool exists = false;
    std::uint32_t attributes = 0;
    std::uint32_t hardLinks = 0;  // the names a file has on its volume
};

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

// A file whose bytes are wanted on the disk before it takes a name of consequence.
class DurableFile : public WritableFile {
public:
    // FlushFileBuffers; false when the bytes written may not have reached the disk.
    virtual bool Flush() = 0;
};

class FileSystem {
public:
    virtual ~FileSystem() = default;

    virtual bool SetCurrentDirectory(const std::string& path) = 0;
    virtual bool CreateDirectory(const std::string& path, FolderRights rights) = 0;
    // An empty folder only, and never a link's target.
    virtual bool RemoveDirectory(const std::string& path) = 0;
    // The current drive and folder in full, also when it is longer than the
    // MAX_PATH; empty only when the system cannot tell.
    virtual std::string GetCurrentDirectory() = 0;

    // FindFirstFile/FindNextFile/FindClose over a pattern such as "C:\x\*.*",
    // in the order the system lists; nothing is visited when the folder is missing.
    virtual void ListFolder(const std::string& pattern,
                            FunctionRef<void(const DirEntry&)> visit) = 0;

    // True only for an existing file, not for a folder.
    virtual bool FileExists(const std::string& path) = 0;
    // True only for an existing folder, not for a file.
    virtual bool FolderExists(const std::string& path) = 0;
    // Opens an existing file for writing without sharing and closes it at once,
    // changing nothing. kNone when that works, and also for a missing file, a
    // folder or a failure of no named cause: writing meets and reports those.
    virtual WriteRefusal ProbeWriting(const std::string& path) = 0;
    // What stands at the path, not following a link; nullopt when the system cannot tell.
    virtual std::optional<EntryFacts> Inspect(const std::string& path) = 0;

    // No file is written through a link: a name that is a link (a reparse
    // point) or a file with more than one hard link is refused, never followed.

    // CreateFile with GENERIC_READ|GENERIC_WRITE and no sharing, emptied once it
    // is known to be no link, as CREATE_ALWAYS would: also a hidden or system
    // file, which keeps those attributes; null when the file cannot be created.
    virtual std::unique_ptr<DurableFile> CreateFile(const std::string& path) = 0;
    // Opens or creates the file for writing at its end, shared for reading;
    // null when it cannot.
    virtual std::unique_ptr<WritableFile> OpenForAppend(const std::string& path) = 0;
    // A file that must not exist yet (CREATE_NEW), with these attributes
    // (hidden, system) and rights; null when it cannot be made.
    virtual std::unique_ptr<DurableFile> CreateNewFile(const std::string& path, std::uint32_t attributes,
                                                       FolderRights rights) = 0;
    // The file takes the new name, replacing a file there, and the change is
    // on the disk when this returns true (MoveFileExW with
    // MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH). A link at either
    // name is moved or replaced as itself.
    virtual bool MoveReplacing(const std::string& from, const std::string& to) = 0;
    // The file's name, or a link's own; false when nothing was deleted.
    virtual bool DeleteFile(const std::string& path) = 0;
    // The whole of a small file; nullopt when it cannot be read.
    virtual std::optional<std::string> ReadText(const std::string& path) = 0;
};

}  // namespace oxu
