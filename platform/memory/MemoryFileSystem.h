#pragma once
// An in-memory disk set with Windows path rules: drive letters, one current
// folder per drive and a current drive, case-insensitive names that keep
// their spelling, "/" as a separator, names without trailing dots or blanks,
// files beside folders, and failures on request. The current folder is
// spelled as it was entered, as Windows does. An open file is not shared:
// it cannot be opened again until it is closed.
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
    void RefuseCreation(const std::string& path);  // CreateDirectory and CreateFile fail for it
    // An existing file that cannot be opened for writing, for that reason. A
    // file is in use, with no call here, while a WritableFile of it is open.
    void RefuseWriting(const std::string& path, WriteRefusal why);
    void SetWriteLimit(std::optional<std::size_t> bytes);  // total bytes that writes may still add
    std::optional<std::vector<std::uint8_t>> ReadFile(const std::string& path) const;
    std::size_t OpenFileCount() const { return openFiles_; }

    // FileSystem
    bool SetCurrentDirectory(const std::string& path) override;
    bool CreateDirectory(const std::string& path) override;
    std::string GetCurrentDirectory() override;
    void ListFolder(const std::string& pattern, const std::function<void(const DirEntry&)>& visit) override;
    bool FileExists(const std::string& path) override;
    bool FolderExists(const std::string& path) override;
    WriteRefusal ProbeWriting(const std::string& path) override;
    std::unique_ptr<WritableFile> CreateFile(const std::string& path) override;
    std::unique_ptr<WritableFile> OpenForAppend(const std::string& path) override;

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

    std::unique_ptr<WritableFile> Open(const std::string& path, bool truncate);
    std::optional<Resolved> Resolve(const std::string& path) const;
    Node* Lookup(const Resolved& where) const;
    Drive* FindDrive(char letter) const;
    static std::string Spell(const Resolved& where);

    std::map<char, std::unique_ptr<Drive>> drives_;
    char currentDrive_ = 0;
    std::set<std::string> refused_;  // upper-cased absolute paths
    std::optional<std::size_t> writeLimit_;
    std::size_t openFiles_ = 0;
};

}  // namespace oxu
