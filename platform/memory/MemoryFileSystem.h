#pragma once
// An in-memory disk set with Windows path rules: drive letters, one current
// folder per drive and a current drive, case-insensitive names that keep
// their spelling, "/" as a separator, names without trailing dots or blanks,
// files beside folders, and failures on request. The current folder is
// spelled as it was entered, as Windows does. An open file is not shared:
// it cannot be opened, moved or deleted until it is closed.
//
// For fault tests it numbers the operations that change the disk or can fail
// (creating, opening, writing, flushing, moving, deleting, inspecting and
// reading), from 1: one of them can be made to fail, or the run can stop at
// one as a crash would, after which nothing more reaches the disk and the
// bytes not flushed are lost at the restart.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/Drives.h"
#include "platform/FileSystem.h"

namespace oxu {

class MemoryFileSystem : public FileSystem, public Drives {
public:
    MemoryFileSystem();
    ~MemoryFileSystem() override;

    // Setting up a test's world. Paths here are absolute ("C:\a\b").
    void AddDrive(char letter, unsigned type = drive::kFixed, std::optional<std::string> label = std::string());
    void SetMediumPresent(char letter, bool present);  // a drive without medium cannot be entered or listed
    void SetFreeSpace(char letter, std::optional<DiskFreeSpace> space);
    void MakeFolders(const std::string& path, std::uint32_t attributes = kAttrDirectory);
    void PutFile(const std::string& path, std::vector<std::uint8_t> contents = {}, std::uint32_t attributes = 0);
    // The file or folder with all it holds. False, as Windows answers, for a
    // drive's root and for an entry that is not there.
    bool RemoveEntry(const std::string& path);
    void RefuseCreation(const std::string& path);  // CreateDirectory, CreateFile and a move onto it fail
    // An existing file that cannot be opened for writing, for that reason. A
    // file is in use, with no call here, while a WritableFile of it is open.
    void RefuseWriting(const std::string& path, WriteRefusal why);
    void SetWriteLimit(std::optional<std::size_t> bytes);  // total bytes that writes may still add
    void SetHardLinks(const std::string& path, std::uint32_t count);  // a file that has other names as well
    std::optional<std::vector<std::uint8_t>> ReadFile(const std::string& path) const;
    std::optional<FolderRights> RightsOf(const std::string& path) const;
    std::size_t OpenFileCount() const { return openFiles_; }
    // Every entry under the folder, one line each in name order: its path
    // below the folder, its attributes and its contents.
    std::string Describe(const std::string& folder) const;

    // Faults.
    std::size_t OperationCount() const { return operations_; }
    void FailOperation(std::size_t number);  // that one operation fails and changes nothing
    void CrashAtOperation(std::size_t number);  // that one and every later one do nothing
    // The next start after a crash: what was not flushed is lost, and the count starts again.
    void Restart();
    // Counts one operation; false when it is to fail. The registry's calls
    // count here too when a test joins them (MemoryRegistry::CountOperationsWith).
    bool Proceed();

    // FileSystem
    bool SetCurrentDirectory(const std::string& path) override;
    bool CreateDirectory(const std::string& path, FolderRights rights) override;
    bool RemoveDirectory(const std::string& path) override;
    std::string GetCurrentDirectory() override;
    void ListFolder(const std::string& pattern, FunctionRef<void(const DirEntry&)> visit) override;
    bool FileExists(const std::string& path) override;
    bool FolderExists(const std::string& path) override;
    WriteRefusal ProbeWriting(const std::string& path) override;
    std::unique_ptr<DurableFile> CreateFile(const std::string& path) override;
    std::unique_ptr<WritableFile> OpenForAppend(const std::string& path) override;
    std::optional<EntryFacts> Inspect(const std::string& path) override;
    std::unique_ptr<DurableFile> CreateNewFile(const std::string& path, std::uint32_t attributes,
                                               FolderRights rights) override;
    bool MoveReplacing(const std::string& from, const std::string& to) override;
    bool DeleteFile(const std::string& path) override;
    std::optional<std::string> ReadText(const std::string& path) override;

    // Drives
    std::optional<DiskFreeSpace> GetDiskFreeSpace(const std::optional<std::string>& root) override;
    std::uint32_t GetLogicalDriveStrings(std::uint32_t length, char* buffer) override;
    unsigned GetDriveType(const std::string& root) override;
    bool GetVolumeLabel(const std::string& root, std::string& label) override;

    struct Node;

private:
    struct Drive;
    struct Resolved {
        char drive = 0;          // upper-cased
        char spelledLetter = 0;  // as the path gave it
        std::vector<std::string> components;  // as the path gave them, ".." applied
    };
    class File;

    enum class Opening { kTruncate, kAppend, kNew };
    std::unique_ptr<File> Open(const std::string& path, Opening how);
    std::optional<Resolved> Resolve(const std::string& path) const;
    Node* Lookup(const Resolved& where) const;
    // The folder that holds the entry the path names, and the entry's name.
    Node* ParentOf(const std::string& path, std::string& name) const;
    bool IsCurrentFolder(const Node& node) const;
    Drive* FindDrive(char letter) const;
    static std::string Spell(const Resolved& where);

    std::map<char, std::unique_ptr<Drive>> drives_;
    char currentDrive_ = 0;
    std::set<std::string> refused_;  // upper-cased absolute paths
    std::optional<std::size_t> writeLimit_;
    std::size_t openFiles_ = 0;
    std::size_t operations_ = 0;
    std::optional<std::size_t> failing_;
    std::optional<std::size_t> crashedAt_;
};

}  // namespace oxu
