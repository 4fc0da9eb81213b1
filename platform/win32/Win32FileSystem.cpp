#include "platform/win32/Win32FileSystem.h"

#include "platform/win32/AnsiFromWide.h"
#include "platform/win32/UniqueHandle.h"

namespace oxu {

namespace {

class Win32File : public WritableFile {
public:
    explicit Win32File(win32::UniqueFile handle) : handle_(std::move(handle)) {}
    static std::unique_ptr<WritableFile> Open(const std::string& path, DWORD access, DWORD sharing, DWORD disposition) {
        win32::UniqueFile handle(
            ::CreateFileA(path.c_str(), access, sharing, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!handle) return nullptr;
        return std::make_unique<Win32File>(std::move(handle));
    }
    std::size_t Write(const void* data, std::size_t size) override {
        DWORD written = 0;
        if (!::WriteFile(handle_.get(), data, static_cast<DWORD>(size), &written, nullptr)) return 0;
        return written;
    }

private:
    win32::UniqueFile handle_;
};

}  // namespace

bool Win32FileSystem::SetCurrentDirectory(const std::string& path) {
    return ::SetCurrentDirectoryA(path.c_str()) != FALSE;
}

bool Win32FileSystem::CreateDirectory(const std::string& path) {
    return ::CreateDirectoryA(path.c_str(), nullptr) != FALSE;
}

std::string Win32FileSystem::GetCurrentDirectory() {
    // The ANSI call gives nothing for a folder longer than MAX_PATH: read the
    // UTF-16 form, which always fits the system's longest path, and convert it
    // as the ANSI calls do.
    constexpr DWORD kLongestPath = 32768;  // 32767 units and the terminating zero
    wchar_t folder[kLongestPath];
    const DWORD length = ::GetCurrentDirectoryW(kLongestPath, folder);
    if (length == 0 || length >= kLongestPath) return {};
    return win32::AnsiFromWide({folder, length});
}

void Win32FileSystem::ListFolder(const std::string& pattern, const std::function<void(const DirEntry&)>& visit) {
    WIN32_FIND_DATAA data;
    win32::UniqueFind search(::FindFirstFileA(pattern.c_str(), &data));
    if (!search) return;
    do {
        visit(DirEntry{data.cFileName, data.dwFileAttributes});
    } while (::FindNextFileA(search.get(), &data));
}

bool Win32FileSystem::FileExists(const std::string& path) {
    WIN32_FIND_DATAA data;
    win32::UniqueFind search(::FindFirstFileA(path.c_str(), &data));
    return search && (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool Win32FileSystem::FolderExists(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

WriteRefusal Win32FileSystem::ProbeWriting(const std::string& path) {
    const win32::UniqueFile file(
        ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file) return WriteRefusal::kNone;
    switch (::GetLastError()) {
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return WriteRefusal::kInUse;
        case ERROR_ACCESS_DENIED: {
            // A folder is refused the same way, and so is a file of read-only attribute.
            const DWORD attributes = ::GetFileAttributesA(path.c_str());
            if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return WriteRefusal::kNone;
            return attributes & FILE_ATTRIBUTE_READONLY ? WriteRefusal::kReadOnly : WriteRefusal::kAccessDenied;
        }
        default:
            return WriteRefusal::kNone;
    }
}

std::unique_ptr<WritableFile> Win32FileSystem::CreateFile(const std::string& path) {
    return Win32File::Open(path, GENERIC_READ | GENERIC_WRITE, 0, CREATE_ALWAYS);
}

std::unique_ptr<WritableFile> Win32FileSystem::OpenForAppend(const std::string& path) {
    return Win32File::Open(path, FILE_APPEND_DATA, FILE_SHARE_READ, OPEN_ALWAYS);
}

std::optional<DiskFreeSpace> Win32FileSystem::GetDiskFreeSpace(const std::optional<std::string>& root) {
    DWORD sectorsPerCluster = 0, bytesPerSector = 0, freeClusters = 0, totalClusters = 0;
    if (!::GetDiskFreeSpaceA(root ? root->c_str() : nullptr, &sectorsPerCluster, &bytesPerSector, &freeClusters,
                             &totalClusters))
        return std::nullopt;
    return DiskFreeSpace{sectorsPerCluster, bytesPerSector, freeClusters};
}

std::uint32_t Win32FileSystem::GetLogicalDriveStrings(std::uint32_t length, char* buffer) {
    return ::GetLogicalDriveStringsA(length, buffer);
}

unsigned Win32FileSystem::GetDriveType(const std::string& root) { return ::GetDriveTypeA(root.c_str()); }

bool Win32FileSystem::GetVolumeLabel(const std::string& root, std::string& label) {
    char name[256] = {};
    DWORD maxComponent = 0, flags = 0;
    if (!::GetVolumeInformationA(root.c_str(), name, 255, nullptr, &maxComponent, &flags, nullptr, 0)) return false;
    label = name;
    return true;
}

}  // namespace oxu
