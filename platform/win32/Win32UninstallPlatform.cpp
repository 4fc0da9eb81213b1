#include "platform/win32/Win32UninstallPlatform.h"

#include "platform/win32/UniqueHandle.h"
#include "platform/win32/UninstallWideText.h"
#include "platform/win32/Win32Api.h"

namespace oxu::win32 {

namespace {

constexpr DWORD kNoAttributes = INVALID_FILE_ATTRIBUTES;

// The outcome's report with its opening sentence, and the caption.
using WideMessage = WidePath<8192>;
using WideCaption = WidePath<64>;

HKEY HiveKey(uninstall::Hive hive) {
    switch (hive) {
        case uninstall::Hive::kClassesRoot: return HKEY_CLASSES_ROOT;
        case uninstall::Hive::kLocalMachine: return HKEY_LOCAL_MACHINE;
        case uninstall::Hive::kCurrentUser: return HKEY_CURRENT_USER;
    }
    return nullptr;
}

UniqueKey OpenToQuery(uninstall::Hive hive, const char* key) {
    HKEY opened = nullptr;
    const LSTATUS status = ::RegOpenKeyExW(HiveKey(hive), WidePathText(key).c_str(), 0, KEY_QUERY_VALUE, &opened);
    return UniqueKey(status == ERROR_SUCCESS ? opened : nullptr);
}

bool IsMissing(DWORD error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

// The entry's own attributes: asked without a closing separator, which would
// make the system look through a link at its target.
DWORD OwnAttributes(const char* path) {
    uninstall::PathText own(path);
    if (own.size() > 3 && own.back() == '\\') own = uninstall::PathText().Append(path, own.size() - 1);
    return ::GetFileAttributesW(WidePathText(own.c_str()).c_str());
}

bool Has(DWORD attributes, DWORD flags) { return attributes != kNoAttributes && (attributes & flags); }

}  // namespace

const char* CommandLineUtf8(CommandLineBuffer& text) {
    Utf8Into(::GetCommandLineW(), text, sizeof text);
    return text;
}

bool Win32UninstallFiles::FileExists(const char* path) {
    const DWORD attributes = OwnAttributes(path);
    return attributes != kNoAttributes && !Has(attributes, FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT);
}

bool Win32UninstallFiles::FolderExists(const char* path) { return Has(OwnAttributes(path), FILE_ATTRIBUTE_DIRECTORY); }

std::size_t Win32UninstallFiles::CountEntries(const char* folder) {
    WIN32_FIND_DATAW entry;
    UniqueFind find(::FindFirstFileW(WidePathText(uninstall::PathText(folder).Append('*').c_str()).c_str(), &entry));
    std::size_t count = 0;
    for (bool more = bool(find); more; more = ::FindNextFileW(find.get(), &entry)) {
        const wchar_t* name = entry.cFileName;
        count += !(name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)));
    }
    return count;
}

uninstall::Removal Win32UninstallFiles::DeleteFile(const char* path) {
    if (Has(OwnAttributes(path), FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))
        return uninstall::Removal::kNotAFile;
    const WidePathText wide(path);
    if (::DeleteFileW(wide.c_str())) return uninstall::Removal::kRemoved;
    const DWORD error = ::GetLastError();
    if (IsMissing(error)) return uninstall::Removal::kMissing;
    // A running program's file refuses deletion with "access denied"; a read-only one is another matter.
    const bool readOnly = (::GetFileAttributesW(wide.c_str()) & FILE_ATTRIBUTE_READONLY) != 0;
    if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
        (error == ERROR_ACCESS_DENIED && !readOnly))
        return uninstall::Removal::kInUse;
    return uninstall::Removal::kFailed;
}

uninstall::Removal Win32UninstallFiles::RemoveEmptyFolder(const char* folder) {
    // RemoveDirectory takes a junction away whatever its target holds (and Wine removes the target).
    if (Has(OwnAttributes(folder), FILE_ATTRIBUTE_REPARSE_POINT)) return uninstall::Removal::kNotEmpty;
    if (::RemoveDirectoryW(WidePathText(folder).c_str())) return uninstall::Removal::kRemoved;
    const DWORD error = ::GetLastError();
    if (IsMissing(error)) return uninstall::Removal::kMissing;
    if (error == ERROR_DIR_NOT_EMPTY) return uninstall::Removal::kNotEmpty;
    // Some process's current folder, or a folder open in a window.
    if (error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED) return uninstall::Removal::kInUse;
    return uninstall::Removal::kFailed;
}

bool Win32UninstallRegistry::ReadString(uninstall::Hive hive, const char* key, const char* name,
                                        uninstall::ValueText& text) {
    text[0] = 0;
    const UniqueKey opened = OpenToQuery(hive, key);
    if (!opened) return false;
    wchar_t value[uninstall::kValueUnits + 1];  // and a closing zero of ours
    DWORD type = 0;
    DWORD size = uninstall::kValueUnits * sizeof(wchar_t);
    if (::RegQueryValueExW(opened.get(), WidePathText(name).c_str(), nullptr, &type, reinterpret_cast<BYTE*>(value),
                           &size) != ERROR_SUCCESS ||
        type != REG_SZ)
        return false;
    value[size / sizeof(wchar_t)] = 0;  // the stored value need not end with its zero
    return Utf8Into(value, text, sizeof text);
}

bool Win32UninstallRegistry::KeyExists(uninstall::Hive hive, const char* key) {
    return bool(OpenToQuery(hive, key));
}

bool Win32UninstallRegistry::DeleteKeyTree(uninstall::Hive hive, const char* key) {
    const LSTATUS status = ::RegDeleteTreeW(HiveKey(hive), WidePathText(key).c_str());
    return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}

bool Win32UninstallUser::AskYesNo(const char* question) {
    return ::MessageBoxW(nullptr, WideMessage(question).c_str(), WideCaption(caption_).c_str(),
                         MB_YESNO | MB_ICONQUESTION | MB_SETFOREGROUND) == IDYES;
}

void Win32UninstallUser::Tell(const char* message, bool problem) {
    ::MessageBoxW(nullptr, WideMessage(message).c_str(), WideCaption(caption_).c_str(),
                  MB_OK | MB_SETFOREGROUND | (problem ? MB_ICONWARNING : MB_ICONINFORMATION));
}

}  // namespace oxu::win32
