/*
 * Carries out the file system interface with POSIX calls. Each path taken goes through Native
 * first, and the result of the call becomes a bool, a null pointer or an empty optional, without
 * the reason for a failure. Files to be written are opened by PosixFile::Open, whose object owns
 * the descriptor; the methods that open them differ only in the mode they pass. The one state
 * shared between calls is the process's current directory, from which relative paths start.
 */
#include "bench/PosixFileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

namespace oxu::bench {

namespace {

// Works on its own copy of the path: "out\a.bin" becomes "out/a.bin".
std::string Native(std::string path) {
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}

}  // namespace

PosixFile::~PosixFile() { ::close(fd_); }

std::unique_ptr<PosixFile> PosixFile::Open(const std::string& path, int mode) {
    // O_CREAT is always set, so the mode decides what happens to an existing file: O_TRUNC empties
    // it, O_APPEND keeps it, O_EXCL makes the open fail.
    const int fd = ::open(Native(path).c_str(), O_RDWR | O_CREAT | mode | O_CLOEXEC, 0644);
    return fd < 0 ? nullptr : std::make_unique<PosixFile>(fd);
}

std::size_t PosixFile::Write(const void* data, std::size_t size) {
    std::size_t done = 0;
    // write may take fewer bytes than asked, so the rest is offered again from where it stopped. A
    // return value below size tells the caller that the write failed part way.
    while (done < size) {
        const ssize_t n = ::write(fd_, static_cast<const char*>(data) + done, size - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

bool PosixFileSystem::SetCurrentDirectory(const std::string& path) { return ::chdir(Native(path).c_str()) == 0; }

bool PosixFile::Flush() { return ::fsync(fd_) == 0; }

// POSIX has no descriptor of Windows' kind: the rights are the umask's.
bool PosixFileSystem::CreateDirectory(const std::string& path, FolderRights) {
    // False as well when the folder already exists.
    return ::mkdir(Native(path).c_str(), 0755) == 0;
}

bool PosixFileSystem::RemoveDirectory(const std::string& path) { return ::rmdir(Native(path).c_str()) == 0; }

std::string PosixFileSystem::GetCurrentDirectory() {
    char buffer[PATH_MAX];
    return ::getcwd(buffer, sizeof buffer) ? buffer : "";
}

void PosixFileSystem::ListFolder(const std::string& pattern, FunctionRef<void(const DirEntry&)> visit) {
    const std::string native = Native(pattern);
    // Cuts the pattern after its last slash: "out\*.*" gives "out/". The part cut off is not used
    // as a filter, so every entry is visited, "." and ".." included. A pattern without a slash
    // gives an empty folder, read as ".".
    const std::string folder = native.substr(0, native.find_last_of('/') + 1);
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        struct stat info {};
        // stat follows links, so a link to a folder counts as a folder here, whereas Inspect
        // reports the link itself.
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
    // Without O_CREAT, so that probing never makes the file; a missing one counts as no refusal.
    const int fd = ::open(Native(path).c_str(), O_WRONLY);
    if (fd >= 0) {
        ::close(fd);
        return WriteRefusal::kNone;
    }
    return errno == EACCES ? WriteRefusal::kAccessDenied : WriteRefusal::kNone;
}

std::unique_ptr<DurableFile> PosixFileSystem::CreateFile(const std::string& path) {
    return PosixFile::Open(path, O_TRUNC);
}

std::unique_ptr<WritableFile> PosixFileSystem::OpenForAppend(const std::string& path) {
    return PosixFile::Open(path, O_APPEND);
}

std::optional<EntryFacts> PosixFileSystem::Inspect(const std::string& path) {
    struct stat info {};
    // A missing entry is an answer, the default facts; any other error means that nothing could be
    // learnt, hence nullopt.
    if (::lstat(Native(path).c_str(), &info) != 0) return errno == ENOENT ? std::optional<EntryFacts>(EntryFacts{}) : std::nullopt;
    std::uint32_t attributes = S_ISDIR(info.st_mode) ? kAttrDirectory : 0;
    if (S_ISLNK(info.st_mode)) attributes |= kAttrReparsePoint;
    return EntryFacts{true, attributes, static_cast<std::uint32_t>(info.st_nlink)};
}

std::unique_ptr<DurableFile> PosixFileSystem::CreateNewFile(const std::string& path, std::uint32_t, FolderRights) {
    // The attributes and the rights are ignored.
    return PosixFile::Open(path, O_EXCL);
}

bool PosixFileSystem::MoveReplacing(const std::string& from, const std::string& to) {
    // rename replaces an existing target in one step, but fails between two file systems.
    return ::rename(Native(from).c_str(), Native(to).c_str()) == 0;
}

bool PosixFileSystem::DeleteFile(const std::string& path) { return ::unlink(Native(path).c_str()) == 0; }

std::optional<std::string> PosixFileSystem::ReadText(const std::string& path) {
    const int fd = ::open(Native(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    ::close(fd);
    // An empty file gives an empty string; nullopt is kept for one that cannot be opened.
    return text;
}

}  // namespace oxu::bench
