#pragma once
// The file system interface over POSIX calls, so that the engine writes to a
// real disk here. "\" in a path is taken as "/".
#include "platform/FileSystem.h"

namespace oxu::bench {

class PosixFileSystem : public FileSystem {
public:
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
};

// A file descriptor opened for writing, closed with the object.
class PosixFile : public DurableFile {
public:
    explicit PosixFile(int fd) : fd_(fd) {}
    ~PosixFile() override;
    PosixFile(const PosixFile&) = delete;
    PosixFile& operator=(const PosixFile&) = delete;

    // Creates the file if needed and opens it with the mode (O_TRUNC, O_APPEND); null when it cannot.
    static std::unique_ptr<PosixFile> Open(const std::string& path, int mode);
    std::size_t Write(const void* data, std::size_t size) override;
    bool Flush() override;

private:
    int fd_;
};

}  // namespace oxu::bench
