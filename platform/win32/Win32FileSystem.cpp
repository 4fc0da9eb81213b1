/*
 * Carries out the program's file operations through the wide Windows API, turning paths to UTF-16
 * on the way in and names to UTF-8 on the way out. Failures come back as false, null, an empty
 * value or nullopt, not as exceptions raised here. The methods that create, append to or read a
 * file go through OpenOwnName, which refuses links and files with several names; the writing ones
 * wrap the handle with Owning, so the returned object closes it. RightsToMake supplies the
 * security of new files and folders.
 */
#include "platform/win32/Win32FileSystem.h"

#include <optional>

#include "platform/win32/Boundary.h"
#include "platform/win32/Win32ProtectedRights.h"
#include "platform/win32/UniqueHandle.h"

namespace oxu {

namespace {

class Win32File : public DurableFile {
public:
    explicit Win32File(win32::UniqueFile handle) : handle_(std::move(handle)) {}
    // Returns the bytes written, or 0 on failure, so the caller has to compare the result with the
    // size it asked for.
    std::size_t Write(const void* data, std::size_t size) override {
        DWORD written = 0;
        if (!::WriteFile(handle_.get(), data, static_cast<DWORD>(size), &written, nullptr)) return 0;
        return written;
    }
    // Returns once Windows has passed its buffered data for this file to the device.
    bool Flush() override { return ::FlushFileBuffers(handle_.get()) != FALSE; }

private:
    win32::UniqueFile handle_;
};

DWORD AttributesOf(const std::string& path) { return ::GetFileAttributesW(win32::Wide(path).c_str()); }

// The security attributes that give an entry the rights asked for; false when
// protected ones cannot be built, so that nothing is made with lesser ones.
class RightsToMake {
public:
    // The protected rights are built only when asked for; otherwise protected_ stays empty and the
    // entry gets the system's default security.
    RightsToMake(FolderRights wanted, win32::ProtectedRights::Kind kind) {
        if (wanted == FolderRights::kProtected) protected_.emplace(kind);
    }
    // Must be asked before Attributes() is used: a null there means default security, and it is
    // also what protected rights that cannot be built would give.
    bool Usable() { return !protected_ || protected_->Attributes(); }
    SECURITY_ATTRIBUTES* Attributes() { return protected_ ? protected_->Attributes() : nullptr; }

private:
    std::optional<win32::ProtectedRights> protected_;
};

// Opens the name itself, never what a link there leads to, and keeps the file
// only when it is no link and has no other name: writing through either would
// change a file elsewhere. Under Wine, which follows a Unix link whatever the
// flag, the link is told by its attributes beforehand.
win32::UniqueFile OpenOwnName(const std::string& path, DWORD access, DWORD sharing, DWORD disposition,
                              DWORD attributes, SECURITY_ATTRIBUTES* rights = nullptr) {
    const DWORD existing = AttributesOf(path);
    // A name that does not exist passes, since the call may be about to create it.
    if (existing != INVALID_FILE_ATTRIBUTES && (existing & FILE_ATTRIBUTE_REPARSE_POINT)) return {};
    // The right to read attributes is added so that the handle can be asked for its facts, even
    // when the caller wants only to append.
    win32::UniqueFile file(::CreateFileW(win32::Wide(path).c_str(), access | FILE_READ_ATTRIBUTES, sharing, rights,
                                         disposition, attributes | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    BY_HANDLE_FILE_INFORMATION facts;
    if (!file || !::GetFileInformationByHandle(file.get(), &facts)) return {};
    // Asked of the open handle, so the answer is about the very file that will be used, even if
    // the name changed after the first look. A file with two hard links reports 2 and is refused;
    // returning an empty handle closes the file.
    if ((facts.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) || facts.nNumberOfLinks > 1) return {};
    return file;
}

// Passes a refusal on as null, so callers need no check of their own between opening and wrapping.
template <class File = WritableFile>
std::unique_ptr<File> Owning(win32::UniqueFile handle) {
    if (!handle) return nullptr;
    return std::make_unique<Win32File>(std::move(handle));
}

}  // namespace

bool Win32FileSystem::SetCurrentDirectory(const std::string& path) {
    return ::SetCurrentDirectoryW(win32::Wide(path).c_str()) != FALSE;
}

bool Win32FileSystem::CreateDirectory(const std::string& path, FolderRights rights) {
    RightsToMake made(rights, win32::ProtectedRights::Kind::kFolder);
    // Also false when the folder exists already.
    return made.Usable() && ::CreateDirectoryW(win32::Wide(path).c_str(), made.Attributes()) != FALSE;
}

bool Win32FileSystem::RemoveDirectory(const std::string& path) {
    // Windows removes only an empty folder.
    return ::RemoveDirectoryW(win32::Wide(path).c_str()) != FALSE;
}

std::string Win32FileSystem::GetCurrentDirectory() {
    constexpr DWORD kLongestPath = 32768;  // 32767 units and the terminating zero
    std::wstring folder(kLongestPath, L'\0');
    const DWORD length = ::GetCurrentDirectoryW(kLongestPath, folder.data());
    // On success the length leaves out the terminating zero; a buffer too small gives the size
    // needed instead, which is at least the buffer's. Both that and an error return an empty path.
    if (length == 0 || length >= kLongestPath) return {};
    return win32::Utf8({folder.data(), length});
}

void Win32FileSystem::ListFolder(const std::string& pattern, FunctionRef<void(const DirEntry&)> visit) {
    WIN32_FIND_DATAW data;
    win32::UniqueFind search(::FindFirstFileW(win32::Wide(pattern).c_str(), &data));
    if (!search) return;
    // FindFirstFileW has already filled in the first entry, so it is visited before the next is
    // fetched. Nothing is filtered, so "." and ".." reach the visitor when the pattern matches
    // them.
    do {
        visit(DirEntry{win32::Utf8(data.cFileName), data.dwFileAttributes});
    } while (::FindNextFileW(search.get(), &data));
}

bool Win32FileSystem::FileExists(const std::string& path) {
    WIN32_FIND_DATAW data;
    // A search needs no access to the file itself, so one that is locked by another program is
    // still found. With wildcards the first match decides.
    win32::UniqueFind search(::FindFirstFileW(win32::Wide(path).c_str(), &data));
    return search && (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool Win32FileSystem::FolderExists(const std::string& path) {
    const DWORD attributes = AttributesOf(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

WriteRefusal Win32FileSystem::ProbeWriting(const std::string& path) {
    // OPEN_EXISTING creates nothing, and sharing nothing makes the open fail while another handle
    // holds the file. The handle closes on return, so the answer holds for that moment only.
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
            // For a folder, or when the attributes cannot be read, no refusal is reported.
            if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return WriteRefusal::kNone;
            return attributes & FILE_ATTRIBUTE_READONLY ? WriteRefusal::kReadOnly : WriteRefusal::kAccessDenied;
        }
        default:
            // Other errors, a missing file among them, also count as no refusal: kNone does not
            // prove that a write will succeed.
            return WriteRefusal::kNone;
    }
}

std::unique_ptr<DurableFile> Win32FileSystem::CreateFile(const std::string& path) {
    // Emptied only once it is known to be this name's own file. Opening an
    // existing file keeps its attributes: the file a user hid stays hidden.
    win32::UniqueFile file =
        OpenOwnName(path, GENERIC_READ | GENERIC_WRITE, 0, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL);
    // A newly opened handle stands at offset 0, so setting the end there cuts a file of 500 bytes
    // to none. If that fails, the caller gets null rather than a file with old content.
    if (file && !::SetEndOfFile(file.get())) file.reset();
    return Owning<DurableFile>(std::move(file));
}

std::unique_ptr<WritableFile> Win32FileSystem::OpenForAppend(const std::string& path) {
    // With append access alone each write lands at the end of the file, and others may read it
    // meanwhile.
    return Owning(OpenOwnName(path, FILE_APPEND_DATA, FILE_SHARE_READ, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL));
}

std::unique_ptr<DurableFile> Win32FileSystem::CreateNewFile(const std::string& path, std::uint32_t attributes,
                                                            FolderRights rights) {
    RightsToMake made(rights, win32::ProtectedRights::Kind::kFile);
    if (!made.Usable()) return nullptr;
    // Only the hidden and system bits pass: read-only with hidden (0x1 | 0x2) becomes 0x2, and
    // archive alone (0x20) becomes 0, which is replaced by NORMAL, as that value is valid only by
    // itself.
    const DWORD kept = attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    // CREATE_NEW fails on an existing name, so nothing is overwritten and the caller gets null.
    return Owning<DurableFile>(OpenOwnName(path, GENERIC_READ | GENERIC_WRITE, 0, CREATE_NEW,
                                           kept ? kept : FILE_ATTRIBUTE_NORMAL, made.Attributes()));
}

// Tells three cases apart: facts of an entry, empty facts when there is surely none, and nullopt
// when the system would not say.
std::optional<EntryFacts> Win32FileSystem::Inspect(const std::string& path) {
    const DWORD attributes = AttributesOf(path);
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return EntryFacts{};
        return std::nullopt;
    }
    // Folders and links are answered from their attributes without being opened, with a link count
    // of 1.
    if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) return EntryFacts{true, attributes, 1};
    // Asks for attributes only and shares everything, so that it neither disturbs other users of
    // the file nor fails because of them.
    const win32::UniqueFile file(::CreateFileW(win32::Wide(path).c_str(), FILE_READ_ATTRIBUTES,
                                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                               OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    BY_HANDLE_FILE_INFORMATION facts;
    if (!file || !::GetFileInformationByHandle(file.get(), &facts)) return std::nullopt;
    return EntryFacts{true, facts.dwFileAttributes, facts.nNumberOfLinks};
}

bool Win32FileSystem::MoveReplacing(const std::string& from, const std::string& to) {
    // Without the flag that allows copying, a move to another volume fails. Write-through returns
    // only after the move has reached the disk.
    return ::MoveFileExW(win32::Wide(from).c_str(), win32::Wide(to).c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
}

bool Win32FileSystem::DeleteFile(const std::string& path) {
    const std::wstring name = win32::Wide(path);
    if (::DeleteFileW(name.c_str())) return true;
    // A read-only file is kept from deletion, and a replaced file may have been one.
    const DWORD attributes = ::GetFileAttributesW(name.c_str());
    // The attribute is cleared only if it is set; a deletion that failed for another reason is not
    // tried again.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) &&
           ::SetFileAttributesW(name.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY) && ::DeleteFileW(name.c_str());
}

std::optional<std::string> Win32FileSystem::ReadText(const std::string& path) {
    constexpr DWORD kLargest = 1u << 20;  // the files read this way are a few lines long
    const win32::UniqueFile file = OpenOwnName(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, 0);
    BY_HANDLE_FILE_INFORMATION facts;
    // Sizes up to and including 1048576 bytes are read; a nonzero high part means 4 GB or more.
    if (!file || !::GetFileInformationByHandle(file.get(), &facts) || facts.nFileSizeHigh || facts.nFileSizeLow > kLargest)
        return std::nullopt;
    std::string text(facts.nFileSizeLow, '\0');
    DWORD read = 0;
    // A short read counts as failure, so the caller never gets part of a text. An empty file gives
    // an empty string, which is not nullopt.
    if (!::ReadFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &read, nullptr) || read != text.size())
        return std::nullopt;
    return text;
}

std::optional<DiskFreeSpace> Win32FileSystem::GetDiskFreeSpace(const std::optional<std::string>& root) {
    DWORD sectorsPerCluster = 0, bytesPerSector = 0, freeClusters = 0, totalClusters = 0;
    // Without a root, null asks about the disk of the current directory.
    if (!::GetDiskFreeSpaceW(root ? win32::Wide(*root).c_str() : nullptr, &sectorsPerCluster, &bytesPerSector,
                             &freeClusters, &totalClusters))
        return std::nullopt;
    // The free bytes are the product of the three: 8 sectors of 512 bytes in 1000 free clusters
    // make 4096000.
    return DiskFreeSpace{sectorsPerCluster, bytesPerSector, freeClusters};
}

std::uint32_t Win32FileSystem::GetLogicalDriveStrings(std::uint32_t length, char* buffer) {
    std::wstring roots(length, L'\0');
    // For the two roots "A:\" and "C:\" a buffer of 9 gives 8, and the loop copies 9 units with
    // the final zero. A buffer of 8 gives the needed size 9 and is left untouched, so a result not
    // below length means too small.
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
    // The caller's label changes only on success; a volume without a name gives true and an empty
    // label.
    label = win32::Utf8(name);
    return true;
}

}  // namespace oxu
