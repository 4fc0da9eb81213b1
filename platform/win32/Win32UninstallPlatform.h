#pragma once
// The uninstaller's platform on Windows: the file and registry calls and
// message boxes, in UTF-16. Small on purpose: UninstOXU.exe links nothing else.
#include "platform/UninstallPlatform.h"
#include "platform/win32/UniqueHandle.h"

namespace oxu::win32 {

// Windows' command line holds at most 32,767 UTF-16 units, each at most 3 bytes of UTF-8.
using CommandLineBuffer = char[3 * 32768];
// The program's command line, whole, in UTF-8, in `text`; an unpaired
// surrogate in a form of its own that the parse refuses (CommandLineInto).
const char* CommandLineUtf8(CommandLineBuffer& text);

class Win32UninstallFiles final : public uninstall::Files {
public:
    bool FileExists(const char* path) override;
    uninstall::Opening OpenFolder(uninstall::Place place, const char* folder) override;
    uninstall::Removal DeleteFile(uninstall::Place place, const char* name) override;
    uninstall::Removal RemoveFolder(uninstall::Place place) override;
    bool IsHeldFolder(uninstall::Place place, const char* folder) override;
    long ReadFile(uninstall::Place place, const char* name, char* buffer, std::size_t capacity) override;
    bool RenameFile(uninstall::Place place, const char* from, const char* to) override;
    bool FindStaged(const char* folder, TransactionName& name) override;

private:
    struct HeldFolder {
        UniqueFile handle;
        bool removable = false;  // opened for deletion: nobody held it without letting it go
    };
    HeldFolder folders_[2];  // by Place
};

// The registry view of the program's own bitness: the 32-bit uninstaller sees
// what the 32-bit installer wrote, on 64-bit Windows as well.
class Win32UninstallRegistry final : public uninstall::Registry {
public:
    bool ReadString(uninstall::Hive hive, const char* key, const char* name, uninstall::ValueText& text) override;
    bool KeyExists(uninstall::Hive hive, const char* key) override;
    bool KeyIsMissing(uninstall::Hive hive, const char* key) override;
    bool DeleteKeyTree(uninstall::Hive hive, const char* key) override;
};

// Compared as the file system and the registry compare names at run time.
class Win32UninstallNames final : public uninstall::Names {
public:
    bool Same(const char* a, const char* b) override;
    bool StartsWith(const char* text, const char* start) override;
};

// The entry names the window caption: the platform knows no product.
class Win32UninstallUser final : public uninstall::User {
public:
    explicit Win32UninstallUser(const char* caption) : caption_(caption) {}
    bool AskYesNo(const char* question) override;
    void Tell(const char* message, bool problem) override;

private:
    int Show(const char* text, unsigned kind);

    const char* caption_;
};

}  // namespace oxu::win32
