#include "platform/win32/Win32UninstallPlatform.h"

#include "platform/win32/UniqueHandle.h"
#include "platform/win32/UninstallWideText.h"
#include "platform/win32/Win32Api.h"
#include "platform/win32/Win32ReadingOrder.h"

#include <winternl.h>  // NtOpenFile, after <windows.h>

namespace oxu::win32 {

namespace {

constexpr DWORD kNoAttributes = INVALID_FILE_ATTRIBUTES;

// The outcome's report with its opening sentence, and the caption.
using WideMessage = WidePath<8192>;
using WideCaption = WidePath<64>;

HKEY HiveKey(uninstall::Hive hive) {
    switch (hive) {
        case uninstall::Hive::kLocalMachine: return HKEY_LOCAL_MACHINE;
        case uninstall::Hive::kCurrentUser: return HKEY_CURRENT_USER;
    }
    return nullptr;
}

// A text of a registry value, whole: any text that the uninstaller compares.
using WideValue = WidePath<uninstall::kValueUnits>;

UniqueKey OpenToQuery(uninstall::Hive hive, const char* key, LSTATUS& status) {
    const WidePathText wideKey(key);
    HKEY opened = nullptr;
    status = wideKey.fits() ? ::RegOpenKeyExW(HiveKey(hive), wideKey.c_str(), 0, KEY_QUERY_VALUE, &opened)
                            : ERROR_INVALID_PARAMETER;
    return status == ERROR_SUCCESS ? UniqueKey(opened) : UniqueKey();
}

UniqueKey OpenToQuery(uninstall::Hive hive, const char* key) {
    LSTATUS status = ERROR_SUCCESS;
    return OpenToQuery(hive, key, status);
}

bool IsMissing(DWORD error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
constexpr NTSTATUS kFileIsAFolder = static_cast<NTSTATUS>(0xC00000BA);  // STATUS_FILE_IS_A_DIRECTORY
constexpr NTSTATUS kNameInvalid = static_cast<NTSTATUS>(0xC0000033);    // STATUS_OBJECT_NAME_INVALID

// The entry itself: without a closing separator, after which the system would
// look through a link at its target. A root keeps it: "C:" is the drive's current folder.
uninstall::PathText OwnName(const char* path) {
    const uninstall::PathText text(path);
    if (text.size() <= 3 || text.back() != '\\') return text;
    return uninstall::PathText().Append(path, text.size() - 1);
}

DWORD OwnAttributes(const char* path) {
    const uninstall::PathText own = OwnName(path);
    const WidePathText name(own.c_str());
    return !own.cutShort() && name.fits() ? ::GetFileAttributesW(name.c_str()) : kNoAttributes;
}

bool Has(DWORD attributes, DWORD flags) { return attributes != kNoAttributes && (attributes & flags); }

DWORD AttributesOf(HANDLE handle) {
    BY_HANDLE_FILE_INFORMATION information;
    return ::GetFileInformationByHandle(handle, &information) ? information.dwFileAttributes : kNoAttributes;
}

// A file's or folder's identity on its machine, whatever the path it was opened by.
struct Identity {
    DWORD volume = 0;
    DWORD indexHigh = 0;
    DWORD indexLow = 0;
    bool operator==(const Identity&) const = default;
};

bool IdentityOf(HANDLE handle, Identity& identity) {
    BY_HANDLE_FILE_INFORMATION information;
    if (!::GetFileInformationByHandle(handle, &information)) return false;
    identity = {information.dwVolumeSerialNumber, information.nFileIndexHigh, information.nFileIndexLow};
    return true;
}

bool SetToDelete(HANDLE handle) {
    FILE_DISPOSITION_INFO disposition{TRUE};
    return ::SetFileInformationByHandle(handle, FileDispositionInfo, &disposition, sizeof disposition);
}

// A running program's file refuses deletion with "access denied"; a read-only one is another matter.
uninstall::Removal FileRefusal(DWORD error, bool readOnly) {
    if (IsMissing(error)) return uninstall::Removal::kMissing;
    if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
        (error == ERROR_ACCESS_DENIED && !readOnly))
        return uninstall::Removal::kInUse;
    return uninstall::Removal::kFailed;
}

// The same for an entry that could not be opened.
uninstall::Removal OpeningRefusal(NTSTATUS status) {
    switch (static_cast<std::uint32_t>(status)) {
        case 0xC0000034:  // STATUS_OBJECT_NAME_NOT_FOUND
        case 0xC000003A:  // STATUS_OBJECT_PATH_NOT_FOUND
            return uninstall::Removal::kMissing;
        case 0xC0000043:  // STATUS_SHARING_VIOLATION
        case 0xC0000054:  // STATUS_FILE_LOCK_CONFLICT
        case 0xC0000022:  // STATUS_ACCESS_DENIED
            return uninstall::Removal::kInUse;
    }
    return uninstall::Removal::kFailed;
}

int Index(uninstall::Place place) { return static_cast<int>(place); }

}  // namespace

const char* CommandLineUtf8(CommandLineBuffer& text) {
    CommandLineInto(::GetCommandLineW(), text, sizeof text);
    return text;
}

bool Win32UninstallFiles::FileExists(const char* path) {
    const DWORD attributes = OwnAttributes(path);
    return attributes != kNoAttributes && !Has(attributes, FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT);
}

uninstall::Opening Win32UninstallFiles::OpenFolder(uninstall::Place place, const char* folder) {
    HeldFolder& held = folders_[Index(place)];
    held = HeldFolder();
    const uninstall::PathText own = OwnName(folder);
    const WidePathText name(own.c_str());
    if (own.cutShort() || !name.fits()) return uninstall::Opening::kFailed;
    constexpr DWORD kList = FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES | SYNCHRONIZE;
    constexpr DWORD kItself = FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT;
    // Others may hold it and rename it: the handle stays on this folder. One
    // that holds it without letting it be deleted (a command prompt's current
    // folder) keeps the folder, but not what is in it.
    UniqueFile handle(::CreateFileW(name.c_str(), kList | DELETE, kShareAll, nullptr, OPEN_EXISTING, kItself, nullptr));
    held.removable = bool(handle);
    if (!handle && ::GetLastError() == ERROR_SHARING_VIOLATION)
        handle = UniqueFile(::CreateFileW(name.c_str(), kList, kShareAll, nullptr, OPEN_EXISTING, kItself, nullptr));
    if (!handle) return IsMissing(::GetLastError()) ? uninstall::Opening::kMissing : uninstall::Opening::kFailed;
    // Wine opens the target of a link to a folder and tells only by its name that it is one.
    const DWORD attributes = AttributesOf(handle.get());
    if (Has(attributes, FILE_ATTRIBUTE_REPARSE_POINT) || Has(OwnAttributes(folder), FILE_ATTRIBUTE_REPARSE_POINT))
        return uninstall::Opening::kLink;
    if (!Has(attributes, FILE_ATTRIBUTE_DIRECTORY)) return uninstall::Opening::kMissing;
    held.handle = std::move(handle);
    return uninstall::Opening::kOpened;
}

namespace {

// The name's own entry, in the held folder only: a link of that name is opened as itself.
NTSTATUS OpenInFolder(HANDLE folder, const char* name, ACCESS_MASK access, HANDLE& opened) {
    const WidePathText wideName(name);
    if (!folder || !wideName.fits() || !*wideName.c_str()) return kNameInvalid;
    const auto bytes = static_cast<USHORT>(::lstrlenW(wideName.c_str()) * sizeof(wchar_t));
    UNICODE_STRING relative{bytes, bytes, const_cast<wchar_t*>(wideName.c_str())};
    OBJECT_ATTRIBUTES attributes;
    InitializeObjectAttributes(&attributes, &relative, OBJ_CASE_INSENSITIVE, folder, nullptr);
    IO_STATUS_BLOCK status{};
    return ::NtOpenFile(&opened, access | FILE_READ_ATTRIBUTES | SYNCHRONIZE, &attributes, &status, kShareAll,
                        FILE_OPEN_REPARSE_POINT | FILE_NON_DIRECTORY_FILE | FILE_SYNCHRONOUS_IO_NONALERT);
}

}  // namespace

uninstall::Removal Win32UninstallFiles::DeleteFile(uninstall::Place place, const char* name) {
    const HeldFolder& held = folders_[Index(place)];
    if (!held.handle) return uninstall::Removal::kMissing;
    HANDLE opened = nullptr;
    const NTSTATUS result = OpenInFolder(held.handle.get(), name, DELETE, opened);
    if (result == kNameInvalid) return uninstall::Removal::kFailed;
    if (result == kFileIsAFolder) return uninstall::Removal::kNotAFile;
    if (!NT_SUCCESS(result)) return OpeningRefusal(result);
    const UniqueFile file(opened);
    const DWORD fileAttributes = AttributesOf(opened);
    if (Has(fileAttributes, FILE_ATTRIBUTE_REPARSE_POINT)) return uninstall::Removal::kNotAFile;
    if (SetToDelete(opened)) return uninstall::Removal::kRemoved;
    return FileRefusal(::GetLastError(), Has(fileAttributes, FILE_ATTRIBUTE_READONLY));
}

uninstall::Removal Win32UninstallFiles::RemoveFolder(uninstall::Place place) {
    HeldFolder& held = folders_[Index(place)];
    if (!held.handle) return uninstall::Removal::kMissing;
    if (!held.removable) return uninstall::Removal::kInUse;
    if (!SetToDelete(held.handle.get())) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_DIR_NOT_EMPTY) return uninstall::Removal::kNotEmpty;
        // Some process's current folder, or a folder open in a window.
        if (error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED) return uninstall::Removal::kInUse;
        return uninstall::Removal::kFailed;
    }
    held.handle.reset();  // the folder goes as the last handle on it closes
    return uninstall::Removal::kRemoved;
}

// Whatever path names it: a short 8.3 name, another share's spelling, a
// link to it. A held folder whose identity cannot be read is taken for it:
// it stays.
bool Win32UninstallFiles::IsHeldFolder(uninstall::Place place, const char* folder) {
    const HeldFolder& held = folders_[Index(place)];
    const WidePathText name(folder);
    if (!held.handle || !name.fits()) return false;
    Identity heldIdentity, other;
    if (!IdentityOf(held.handle.get(), heldIdentity)) return true;
    const UniqueFile opened(::CreateFileW(name.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
                                          FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    return opened && IdentityOf(opened.get(), other) && other == heldIdentity;
}

long Win32UninstallFiles::ReadFile(uninstall::Place place, const char* name, char* buffer, std::size_t capacity) {
    HANDLE opened = nullptr;
    const NTSTATUS result = OpenInFolder(folders_[Index(place)].handle.get(), name, FILE_READ_DATA, opened);
    if (!NT_SUCCESS(result)) return OpeningRefusal(result) == uninstall::Removal::kMissing ? kNoFile : kUnreadable;
    const UniqueFile file(opened);
    DWORD read = 0;
    if (Has(AttributesOf(opened), FILE_ATTRIBUTE_REPARSE_POINT) ||
        !::ReadFile(opened, buffer, static_cast<DWORD>(capacity), &read, nullptr))
        return kUnreadable;
    return static_cast<long>(read);
}

// Renamed through its handle, relative to the held folder: never into a link's target.
bool Win32UninstallFiles::RenameFile(uninstall::Place place, const char* from, const char* to) {
    HANDLE opened = nullptr;
    const WidePathText target(to);
    if (!target.fits() ||
        !NT_SUCCESS(OpenInFolder(folders_[Index(place)].handle.get(), from, DELETE, opened)))
        return false;
    const UniqueFile file(opened);
    const auto bytes = static_cast<ULONG>(::lstrlenW(target.c_str()) * sizeof(wchar_t));
    union {
        FILE_RENAME_INFORMATION info;
        char room[sizeof(FILE_RENAME_INFORMATION) + uninstall::kPathCapacity * sizeof(wchar_t)];
    } rename{};
    rename.info.ReplaceIfExists = TRUE;
    rename.info.RootDirectory = folders_[Index(place)].handle.get();
    rename.info.FileNameLength = bytes;
    ::CopyMemory(rename.info.FileName, target.c_str(), bytes);
    IO_STATUS_BLOCK status{};
    return NT_SUCCESS(::NtSetInformationFile(opened, &status, &rename, sizeof rename, FileRenameInformation));
}

bool Win32UninstallFiles::FindStaged(const char* folder, TransactionName& name) {
    const WidePathText pattern(uninstall::Join(folder, "OXU-Setup.*.staged").c_str());
    WIN32_FIND_DATAW found;
    HANDLE search = pattern.fits() ? ::FindFirstFileW(pattern.c_str(), &found) : INVALID_HANDLE_VALUE;
    if (search == INVALID_HANDLE_VALUE) return false;
    bool staged = false;
    do {
        staged = !(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && Utf8Into(found.cFileName, name.text, sizeof name.text) &&
                 IsStagedName(name.text);
    } while (!staged && ::FindNextFileW(search, &found));
    ::FindClose(search);
    return staged;
}

bool Win32UninstallRegistry::ReadString(uninstall::Hive hive, const char* key, const char* name,
                                        uninstall::ValueText& text) {
    text[0] = 0;
    const UniqueKey opened = OpenToQuery(hive, key);
    if (!opened) return false;
    wchar_t value[uninstall::kValueUnits + 1];  // and a closing zero of ours
    DWORD type = 0;
    DWORD size = uninstall::kValueUnits * sizeof(wchar_t);
    const WidePathText wideName(name);
    if (!wideName.fits() ||
        ::RegQueryValueExW(opened.get(), wideName.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(value), &size) !=
            ERROR_SUCCESS ||
        type != REG_SZ)
        return false;
    value[size / sizeof(wchar_t)] = 0;  // the stored value need not end with its zero
    return Utf8Into(value, text, sizeof text);
}

bool Win32UninstallRegistry::KeyExists(uninstall::Hive hive, const char* key) {
    return bool(OpenToQuery(hive, key));
}

bool Win32UninstallRegistry::KeyIsMissing(uninstall::Hive hive, const char* key) {
    LSTATUS status = ERROR_SUCCESS;
    OpenToQuery(hive, key, status);
    return status == ERROR_FILE_NOT_FOUND;
}

// Never the hive itself: a name that does not fit, or none, removes nothing.
bool Win32UninstallRegistry::DeleteKeyTree(uninstall::Hive hive, const char* key) {
    const WidePathText wideKey(key);
    if (!wideKey.fits() || !*wideKey.c_str()) return false;
    const LSTATUS status = ::RegDeleteTreeW(HiveKey(hive), wideKey.c_str());
    return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}

bool Win32UninstallNames::Same(const char* a, const char* b) {
    const WideValue wideA(a), wideB(b);
    return wideA.fits() && wideB.fits() &&
           ::CompareStringOrdinal(wideA.c_str(), -1, wideB.c_str(), -1, TRUE) == CSTR_EQUAL;
}

bool Win32UninstallNames::StartsWith(const char* text, const char* start) {
    const WideValue wideText(text), wideStart(start);
    if (!wideText.fits() || !wideStart.fits()) return false;
    const int startUnits = ::lstrlenW(wideStart.c_str());
    return ::lstrlenW(wideText.c_str()) >= startUnits &&
           ::CompareStringOrdinal(wideText.c_str(), startUnits, wideStart.c_str(), startUnits, TRUE) == CSTR_EQUAL;
}

bool Win32UninstallUser::AskYesNo(const char* question) { return Show(question, MB_YESNO | MB_ICONQUESTION) == IDYES; }

void Win32UninstallUser::Tell(const char* message, bool problem) {
    Show(message, MB_OK | (problem ? MB_ICONWARNING : MB_ICONINFORMATION));
}

// A text that does not fit is not shown cut short: the question counts as answered No.
int Win32UninstallUser::Show(const char* text, unsigned kind) {
    const WideMessage message(text);
    const WideCaption caption(caption_);
    if (!message.fits() || !caption.fits()) return IDNO;
    return ::MessageBoxW(nullptr, message.c_str(), caption.c_str(),
                         kind | MB_SETFOREGROUND | MessageBoxReadingOrder(message.c_str()));
}

}  // namespace oxu::win32
