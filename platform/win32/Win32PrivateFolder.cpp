#include "platform/win32/Win32PrivateFolder.h"

#include "platform/win32/UniqueHandle.h"
#include "platform/win32/Win32ProcessUser.h"
#include "platform/win32/UninstallWideText.h"

namespace oxu::win32 {

namespace {

bool WellKnownSid(WELL_KNOWN_SID_TYPE type, BYTE (&sid)[SECURITY_MAX_SID_SIZE]) {
    DWORD size = sizeof sid;
    return ::CreateWellKnownSid(type, nullptr, sid, &size);
}

struct LibraryTraits {
    using Type = HMODULE;
    static Type Invalid() { return nullptr; }
    static void Close(Type h) { ::FreeLibrary(h); }
};
using UniqueLibrary = UniqueHandle<LibraryTraits>;

// A DLL of System32 by its full path, whatever the search for names holds.
UniqueLibrary LoadSystemLibrary(const wchar_t* name) {
    wchar_t path[MAX_PATH];
    const UINT length = ::GetSystemDirectoryW(path, MAX_PATH);
    const std::size_t nameLength = ::lstrlenW(name);
    if (!length || length + 1 + nameLength >= MAX_PATH) return UniqueLibrary();
    path[length] = L'\\';
    for (std::size_t i = 0; i <= nameLength; ++i) path[length + 1 + i] = name[i];
    return UniqueLibrary(::LoadLibraryW(path));
}

// RtlGenRandom, asked for at its first use rather than imported: advapi32
// only forwards it to cryptbase.dll (Windows 7 and later), which is no known
// DLL, so an import would load it by name before the entry point restricts
// the search, from the program's folder first. Loaded first from System32 by
// its full path, cryptbase.dll is the one the forwarder then finds, also
// where the search could not be restricted; Vista has no cryptbase.dll and
// advapi32 gives the function itself.
bool RandomBytes(unsigned char* bytes, ULONG count) {
    using GenRandom = BOOLEAN(WINAPI*)(void*, ULONG);
    const UniqueLibrary cryptbase = LoadSystemLibrary(L"cryptbase.dll");
    const HMODULE advapi32 = ::GetModuleHandleW(L"advapi32.dll");  // imported, so loaded
    const auto genRandom = reinterpret_cast<GenRandom>(
        reinterpret_cast<void*>(advapi32 ? ::GetProcAddress(advapi32, "SystemFunction036") : nullptr));
    return genRandom && genRandom(bytes, count);
}

}  // namespace

bool AppendRandomName(uninstall::PathText& text) {
    unsigned char bytes[16];
    if (!RandomBytes(bytes, sizeof bytes)) return false;
    for (const unsigned char byte : bytes) text.Append("0123456789abcdef"[byte >> 4]).Append("0123456789abcdef"[byte & 15]);
    return !text.cutShort();
}

bool ProcessIsElevated() {
    HANDLE token = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
    UniqueKernelObject owner(token);
    TOKEN_ELEVATION elevation{};
    DWORD size = 0;
    return ::GetTokenInformation(token, TokenElevation, &elevation, sizeof elevation, &size) &&
           elevation.TokenIsElevated;
}

uninstall::PathText PrivateFolderParent(bool elevated) {
    wchar_t path[MAX_PATH + 1];
    // The Windows folder is never a drive's root: it has no closing "\\" of its own.
    const DWORD length =
        elevated ? ::GetSystemWindowsDirectoryW(path, MAX_PATH + 1) : ::GetTempPathW(MAX_PATH + 1, path);
    uninstall::PathText parent = length && length <= MAX_PATH ? PathFromWide(path) : uninstall::PathText();
    if (elevated && !parent.empty()) parent.Append("\\Temp\\");
    return parent.cutShort() ? uninstall::PathText() : parent;
}

bool PrivateFolderSecurity::Build(bool elevated) {
    constexpr DWORD kFolderAndContents = OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE;
    auto* acl = reinterpret_cast<ACL*>(acl_);
    auto* labels = reinterpret_cast<ACL*>(labels_);
    if (!WellKnownSid(WinBuiltinAdministratorsSid, administrators_.bytes) ||
        !WellKnownSid(WinLocalSystemSid, system_.bytes) ||
        !(elevated ? WellKnownSid(WinHighLabelSid, highLabel_.bytes) : ProcessUserSid(user_.bytes)) ||
        !::InitializeAcl(acl, sizeof acl_, ACL_REVISION) ||
        !::InitializeSecurityDescriptor(&descriptor_, SECURITY_DESCRIPTOR_REVISION))
        return false;
    SidBuffer* const allowed[] = {&administrators_, &system_, &user_};
    for (int i = 0; i < (elevated ? 2 : 3); ++i)
        if (!::AddAccessAllowedAceEx(acl, ACL_REVISION, kFolderAndContents, FILE_ALL_ACCESS, allowed[i]->bytes))
            return false;
    if (elevated && (!::InitializeAcl(labels, sizeof labels_, ACL_REVISION) ||
                     !::AddMandatoryAce(labels, ACL_REVISION, kFolderAndContents, SYSTEM_MANDATORY_LABEL_NO_WRITE_UP,
                                        highLabel_.bytes) ||
                     !::SetSecurityDescriptorSacl(&descriptor_, TRUE, labels, FALSE)))
        return false;
    return ::SetSecurityDescriptorDacl(&descriptor_, TRUE, acl, FALSE) &&
           ::SetSecurityDescriptorControl(&descriptor_, SE_DACL_PROTECTED, SE_DACL_PROTECTED);
}

bool CreatePrivateFolder(const char* folder, bool elevated) {
    PrivateFolderSecurity security;
    if (!security.Build(elevated)) return false;
    SECURITY_ATTRIBUTES attributes{sizeof attributes, security.descriptor(), FALSE};
    const WidePathText wideFolder(folder);
    return wideFolder.fits() && ::CreateDirectoryW(wideFolder.c_str(), &attributes);
}

}  // namespace oxu::win32
