/*
 * Declares one class that answers both the file interface and the drive interface. It adds no data
 * members, so what one call leaves for the next is in the system, such as the current directory.
 * Failure comes back in the result, as false or an empty optional, so callers have to test it.
 */
#pragma once
#include "platform/Drives.h"
#include "platform/FileSystem.h"

namespace oxu {

// Files, folders and drives through the Win32 API, in UTF-16.
class Win32FileSystem : public FileSystem, public Drives {
public:
    bool SetCurrentDirectory(const std::string& path) override;
    bool CreateDirectory(const std::string& path, FolderRights rights) override;
    bool RemoveDirectory(const std::string& path) override;
    std::string GetCurrentDirectory() override;
    void ListFolder(const std::string& pattern, FunctionRef<void(const DirEntry&)> visit) override;
    bool FileExists(const std::string& path) override;
    bool FolderExists(const std::string& path) override;
    WriteRefusal ProbeWriting(const std::string& path) override;
    // windows.h defines CreateFile, DeleteFile and several other names here as macros. Sources
    // that declare, define or call these methods must agree on whether the macros are active, or
    // they name different functions.
    std::unique_ptr<DurableFile> CreateFile(const std::string& path) override;
    std::unique_ptr<WritableFile> OpenForAppend(const std::string& path) override;
    std::optional<EntryFacts> Inspect(const std::string& path) override;
    std::unique_ptr<DurableFile> CreateNewFile(const std::string& path, std::uint32_t attributes,
                                               FolderRights rights) override;
    bool MoveReplacing(const std::string& from, const std::string& to) override;
    bool DeleteFile(const std::string& path) override;
    std::optional<std::string> ReadText(const std::string& path) override;

    std::optional<DiskFreeSpace> GetDiskFreeSpace(const std::optional<std::string>& root) override;
    // Fills the caller's buffer, so length must not exceed its size.
    std::uint32_t GetLogicalDriveStrings(std::uint32_t length, char* buffer) override;
    unsigned GetDriveType(const std::string& root) override;
    bool GetVolumeLabel(const std::string& root, std::string& label) override;
};

}  // namespace oxu
