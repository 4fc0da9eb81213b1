#include "bench/PosixFileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

namespace oxu::bench {

namespace {

std::string Native(std::string path) {
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}

}  // namespace

PosixFile::~PosixFile() { ::close(fd_); }

std::unique_ptr<PosixFile> PosixFile::Open(const std::string& path, int mode) {
    const int fd = ::open(Native(path).c_str(), O_RDWR | O_CREAT | mode | O_CLOEXEC, 0644);
    return fd < 0 ? nullptr : std::make_unique<PosixFile>(fd);
}

std::size_t PosixFile::Write(const void* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd_, static_cast<const char*>(data) + done, size - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

bool PosixFileSystem::SetCurrentDirectory(const std::string& path) { return ::chdir(Native(path).c_str()) == 0; }

bool PosixFileSystem::CreateDirectory(const std::string& path) { return ::mkdir(Native(path).c_str(), 0755) == 0; }

std::string PosixFileSystem::GetCurrentDirectory() {
    char buffer[PATH_MAX];
    return ::getcwd(buffer, sizeof buffer) ? buffer : "";
}

void PosixFileSystem::ListFolder(const std::string& pattern, const std::function<void(const DirEntry&)>& visit) {
    const std::string native = Native(pattern);
    const std::string folder = native.substr(0, native.find_last_of('/') + 1);
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        struct stat info {};
        const bool isFolder = ::stat((folder + entry->d_name).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
        visit(DirEntry{entry->d_name, isFolder ? kAttrDirectory : 0});
    }
    ::closedir(dir);
}

bool PosixFileSystem::FileExists(const std::string& path) {
    struct stat info {};
    return ::stat(Native(path).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool PosixFileSystem::FolderExists(const std::string& path) {
    struct stat info {};
    return ::stat(Native(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// POSIX has no sharing modes: only the file's rights can refuse it.
WriteRefusal PosixFileSystem::ProbeWriting(const std::string& path) {
    const int fd = ::open(Native(path).c_str(), O_WRONLY);
    if (fd >= 0) {
        ::close(fd);
        return WriteRefusal::kNone;
    }
    return errno == EACCES ? WriteRefusal::kAccessDenied : WriteRefusal::kNone;
}

std::unique_ptr<WritableFile> PosixFileSystem::CreateFile(const std::string& path) {
    return PosixFile::Open(path, O_TRUNC);
}

std::unique_ptr<WritableFile> PosixFileSystem::OpenForAppend(const std::string& path) {
    return PosixFile::Open(path, O_APPEND);
}

}  // namespace oxu::bench
