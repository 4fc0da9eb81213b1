#pragma once
// What the uninstaller asks of the system: a few file, folder and registry
// operations and the user's answer. Plain texts and no exceptions, so that the
// Windows program stays small; the unit tests hand in an in-memory stand-in.
#include <cstddef>

namespace oxu::uninstall {

enum class Removal {
    kRemoved,
    kMissing,   // there was nothing to remove
    kInUse,     // a program holds it open
    kNotEmpty,  // a folder that still holds something, or a link to a folder
    kNotAFile,  // a folder or a link where a file was expected
    kFailed,    // anything else, such as missing rights
};

// A link is a junction, a symbolic link or any other reparse point: its own
// entry is looked at, never what it points to, and it is never removed, since
// its target may be another drive's folder of the same files (mklink /J).
class Files {
public:
    // A file itself: not a folder, not a link.
    virtual bool FileExists(const char* path) = 0;
    // A folder or a link to one.
    virtual bool FolderExists(const char* path) = 0;
    // Files and folders in it, "." and ".." not counted.
    virtual std::size_t CountEntries(const char* folder) = 0;
    // Only a file itself: a folder or a link of that name stays (kNotAFile).
    virtual Removal DeleteFile(const char* path) = 0;
    // Only an empty folder: never anything inside it. A link stays as if it
    // held something (kNotEmpty), whatever its target holds.
    virtual Removal RemoveEmptyFolder(const char* folder) = 0;

protected:
    ~Files() = default;
};

enum class Hive { kClassesRoot, kLocalMachine, kCurrentUser };

// The same view of the registry that the 32-bit installer wrote to.
class Registry {
public:
    // A REG_SZ value read whole, "" naming the default one; false when absent,
    // of another type or longer than `capacity` less its closing zero.
    virtual bool ReadString(Hive hive, const char* key, const char* name, char* text, std::size_t capacity) = 0;
    virtual bool KeyExists(Hive hive, const char* key) = 0;
    // The key with all its subkeys and values; true also when it was not there.
    virtual bool DeleteKeyTree(Hive hive, const char* key) = 0;

protected:
    ~Registry() = default;
};

class User {
public:
    virtual bool AskYesNo(const char* question) = 0;
    virtual void Tell(const char* message, bool problem) = 0;

protected:
    ~User() = default;
};

struct Platform {
    Files& files;
    Registry& registry;
    User& user;
};

}  // namespace oxu::uninstall
