#include "platform/win32/Win32RunLock.h"

namespace oxu::win32 {

namespace {

// The boundary's name and the namespace's prefix: both programs hold the lock.
// The boundary names no session: a second session (another user switched to,
// a remote desktop) installs into the same Program Files and
// HKEY_LOCAL_MACHINE, so its run must see this one.
constexpr const wchar_t* kNamespace = L"OXU Setup and Removal";
constexpr const wchar_t* kName = L"OXU Setup and Removal\\Run";
// For the same reason in the machine's namespace, not the session's.
constexpr const wchar_t* kMachineWideName = L"Global\\OXU Setup and Removal";

// Wine has no private namespaces: kernel32 exports no CreatePrivateNamespaceW
// there, and its CreateBoundaryDescriptorW gives nothing. Every Windows that
// runs the programs (Vista and later) has them, so there an unusable
// namespace counts as held, and only Wine names the lock machine-wide.
bool SystemHasPrivateNamespaces() {
    const HMODULE kernel32 = ::GetModuleHandleW(L"kernel32.dll");
    return !kernel32 || ::GetProcAddress(kernel32, "CreatePrivateNamespaceW");
}

struct BoundaryDescriptor {
    BoundaryDescriptor() = default;
    ~BoundaryDescriptor() {
        if (handle) ::DeleteBoundaryDescriptor(handle);
    }
    BoundaryDescriptor(const BoundaryDescriptor&) = delete;
    BoundaryDescriptor& operator=(const BoundaryDescriptor&) = delete;

    HANDLE handle = ::CreateBoundaryDescriptorW(kNamespace, 0);
};

// Administrators and SYSTEM, and no one else: an administrator's run and a
// deployment tool's SYSTEM run open each other's objects. Both SIDs are
// fixed, so the descriptor is a constant in its self-relative form, which
// needs neither the heap nor a call to build it.
struct RunLockSecurity {
    SECURITY_DESCRIPTOR_RELATIVE header;
    ACL acl;
    struct {
        ACE_HEADER header;
        ACCESS_MASK mask;
        SID sid;
        DWORD secondSubAuthority;
    } administrators;
    struct {
        ACE_HEADER header;
        ACCESS_MASK mask;
        SID sid;
    } system;
};
constexpr DWORD kAclOffset = sizeof(SECURITY_DESCRIPTOR_RELATIVE);
constexpr WORD kAclSize = sizeof(RunLockSecurity) - kAclOffset;
constexpr WORD kAdministratorsAceSize = sizeof(RunLockSecurity::administrators);
constexpr WORD kSystemAceSize = sizeof(RunLockSecurity::system);
static_assert(sizeof(RunLockSecurity) == 20 + 8 + 24 + 20, "laid out as Windows reads it, without padding");
constexpr RunLockSecurity kSecurity = {
    {SECURITY_DESCRIPTOR_REVISION, 0, SE_DACL_PRESENT | SE_SELF_RELATIVE, 0, 0, 0, kAclOffset},
    {ACL_REVISION, 0, kAclSize, 2, 0},
    {{ACCESS_ALLOWED_ACE_TYPE, 0, kAdministratorsAceSize},
     GENERIC_ALL,
     {SID_REVISION, 2, SECURITY_NT_AUTHORITY, {SECURITY_BUILTIN_DOMAIN_RID}},
     DOMAIN_ALIAS_RID_ADMINS},
    {{ACCESS_ALLOWED_ACE_TYPE, 0, kSystemAceSize},
     GENERIC_ALL,
     {SID_REVISION, 1, SECURITY_NT_AUTHORITY, {SECURITY_LOCAL_SYSTEM_RID}}},
};

// Windows reads them and never writes.
SECURITY_ATTRIBUTES runLockAttributes{sizeof(SECURITY_ATTRIBUTES), const_cast<RunLockSecurity*>(&kSecurity), FALSE};
SECURITY_ATTRIBUTES* Security() { return &runLockAttributes; }
PSID Administrators() { return const_cast<SID*>(&kSecurity.administrators.sid); }

// Made by the first run, opened by the others; made anew when the run that
// made it ended between the two calls. Only a caller within the boundary
// makes it, and only Administrators and SYSTEM open it.
UniquePrivateNamespace EnterNamespace() {
    BoundaryDescriptor boundary;
    if (!boundary.handle || !::AddSIDToBoundaryDescriptor(&boundary.handle, Administrators())) return {};
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (const HANDLE made = ::CreatePrivateNamespaceW(Security(), boundary.handle, kNamespace))
            return UniquePrivateNamespace(made);
        if (::GetLastError() != ERROR_ALREADY_EXISTS) return {};
        if (const HANDLE opened = ::OpenPrivateNamespaceW(boundary.handle, kNamespace))
            return UniquePrivateNamespace(opened);
    }
    return {};
}

}  // namespace

const wchar_t* Win32RunLock::Name() {
    if (!SystemHasPrivateNamespaces()) return kMachineWideName;
    if (!namespace_) namespace_ = EnterNamespace();
    return namespace_ ? kName : nullptr;
}

bool Win32RunLock::Hold(bool& existed) {
    const wchar_t* name = Name();
    const HANDLE run =
        name ? ::CreateFileMappingW(INVALID_HANDLE_VALUE, Security(), PAGE_READWRITE, 0, sizeof(DWORD), name) : nullptr;
    existed = ::GetLastError() == ERROR_ALREADY_EXISTS;
    run_.reset(run);
    return run != nullptr;
}

// Anything but a mapping made by this call, an object of another kind that
// someone made under its name included, means that another run may hold it.
bool Win32RunLock::Take() {
    bool existed = false;
    if (!Hold(existed) || existed) {
        run_.reset();
        return false;
    }
    Publish();
    return true;
}

// The copy shows the closing message while its first process only waits: its window is the one to show now.
void Win32RunLock::Share() {
    bool existed = false;
    if (Hold(existed)) Publish();
}

void Win32RunLock::Publish() {
    void* const view = ::MapViewOfFile(run_.get(), FILE_MAP_WRITE, 0, 0, sizeof(DWORD));
    if (!view) return;
    *static_cast<volatile DWORD*>(view) = ::GetCurrentProcessId();
    ::UnmapViewOfFile(view);
}

DWORD Win32RunLock::HolderProcessId() {
    const wchar_t* name = Name();
    const UniqueKernelObject run(name ? ::OpenFileMappingW(FILE_MAP_READ, FALSE, name) : nullptr);
    const void* const view = run ? ::MapViewOfFile(run.get(), FILE_MAP_READ, 0, 0, sizeof(DWORD)) : nullptr;
    if (!view) return 0;
    const DWORD holder = *static_cast<const volatile DWORD*>(view);
    ::UnmapViewOfFile(view);
    return holder;
}

}  // namespace oxu::win32
