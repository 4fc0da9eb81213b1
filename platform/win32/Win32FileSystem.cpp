#include "platform/win32/Win32FileSystem.h"

#include "platform/win32/Boundary.h"
#include "platform/win32/UniqueHandle.h"

namespace oxu {

namespace {

class Win32File : public WritableFile {
public:
    explicit Win32File(win32::UniqueFile handle) : handle_(std::move(handle)) {}
    static std::unique_ptr<WritableFile> Open(const std::string& path, DWORD access, DWORD sharing, DWORD disposition,
                                              DWORD attributes = FILE_ATTRIBUTE_NORMAL) {
        win32::UniqueFile handle(
            ::CreateFileW(win32::Wide(path).c_str(), access, sharing, nullptr, disposition, attributes, nullptr));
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

DWORD AttributesOf(const std::string& path) { return ::GetFileAttributesW(win32::Wide(path).c_str()); }

}  // namespace

bool Win32FileSystem::SetCurrentDirectory(const std::string& path) {
    return ::SetCurrentDirectoryW(win32::Wide(path).c_str()) != FALSE;
}

bool Win32FileSystem::CreateDirectory(const std::string& path) {
    return ::CreateDirectoryW(win32::Wide(path).c_str(), nullptr) != FALSE;
}

std::string Win32FileSystem::GetCurrentDirectory() {
    constexpr DWORD kLongestPath = 32768;  // 32767 units and the terminating zero
    std::wstring folder(kLongestPath, L'\0');
    const DWORD length = ::GetCurrentDirectoryW(kLongestPath, folder.data());
    if (length == 0 || length >= kLongestPath) return {};
    return win32::Utf8({folder.data(), length});
}

void Win32FileSystem::ListFolder(const std::string& pattern, const std::function<void(const DirEntry&)>& visit) {
    WIN32_FIND_DATAW data;
    win32::UniqueFind search(::FindFirstFileW(win32::Wide(pattern).c_str(), &data));
    if (!search) return;
    do {
        visit(DirEntry{win32::Utf8(data.cFileName), data.dwFileAttributes});
    } while (::FindNextFileW(search.get(), &data));
}

bool Win32FileSystem::FileExists(const std::string& path) {
    WIN32_FIND_DATAW data;
    win32::UniqueFind search(::FindFirstFileW(win32::Wide(path).c_str(), &data));
    return search && (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool Win32FileSystem::FolderExists(const std::string& path) {
    const DWORD attributes = AttributesOf(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

WriteRefusal Win32FileSystem::ProbeWriting(const std::string& path) {
    const win32::UniqueFile file(::CreateFileW(win32::Wide(path).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                               FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file) return WriteRefusal::kNone;
    switch (::GetLastError()) {
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return WriteRefusal::kInUse;
        case ERROR_ACCESS_DENIED: {
            // A folder is refused the same way, and so is a file of read-only attribute.
            const DWORD attributes = AttributesOf(path);
            if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return WriteRefusal::kNone;
            return attributes & FILE_ATTRIBUTE_READONLY ? WriteRefusal::kReadOnly : WriteRefusal::kAccessDenied;
        }
        default:
            return WriteRefusal::kNone;
    }
}

std::unique_ptr<WritableFile> Win32FileSystem::CreateFile(const std::string& path) {
    // Windows refuses to replace a hidden or system file unless the new one
    // asks for the same: the file a user hid stays hidden, and is replaced.
    const DWORD existing = AttributesOf(path);
    const DWORD kept = existing == INVALID_FILE_ATTRIBUTES ? 0 : existing & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    return Win32File::Open(path, GENERIC_READ | GENERIC_WRITE, 0, CREATE_ALWAYS, kept ? kept : FILE_ATTRIBUTE_NORMAL);
}

std::unique_ptr<WritableFile> Win32FileSystem::OpenForAppend(const std::string& path) {
    return Win32File::Open(path, FILE_APPEND_DATA, FILE_SHARE_READ, OPEN_ALWAYS);
}

std::optional<DiskFreeSpace> Win32FileSystem::GetDiskFreeSpace(const std::optional<std::string>& root) {
    DWORD sectorsPerCluster = 0, bytesPerSector = 0, freeClusters = 0, totalClusters = 0;
    if (!::GetDiskFreeSpaceW(root ? win32::Wide(*root).c_str() : nullptr, &sectorsPerCluster, &bytesPerSector,
                             &freeClusters, &totalClusters))
        return std::nullopt;
    return DiskFreeSpace{sectorsPerCluster, bytesPerSector, freeClusters};
}

std::uint32_t Win32FileSystem::GetLogicalDriveStrings(std::uint32_t length, char* buffer) {
    std::wstring roots(length, L'\0');
    const DWORD needed = ::GetLogicalDriveStringsW(length, length ? roots.data() : nullptr);
    // Drive roots are "A:\" to "Z:\": one byte a unit.
    if (needed && needed < length)
        for (DWORD i = 0; i <= needed; ++i) buffer[i] = static_cast<char>(roots[i]);
    return needed;
}

unsigned Win32FileSystem::GetDriveType(const std::string& root) { return ::GetDriveTypeW(win32::Wide(root).c_str()); }

bool Win32FileSystem::GetVolumeLabel(const std::string& root, std::string& label) {
    wchar_t name[MAX_PATH + 1] = {};
    DWORD maxComponent = 0, flags = 0;
    if (!::GetVolumeInformationW(win32::Wide(root).c_str(), name, MAX_PATH + 1, nullptr, &maxComponent, &flags, nullptr,
                                 0))
        return false;
    label = win32::Utf8(name);
    return true;
}

}  // namespace oxu
