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
    HANDLE handle = ::CreateBoundaryDescriptorW(kNamespace, 0);
    ~BoundaryDescriptor() {
        if (handle) ::DeleteBoundaryDescriptor(handle);
    }
};

}  // namespace

// Administrators and SYSTEM, and no one else: an administrator's run and a
// deployment tool's SYSTEM run open each other's objects. In buffers of its
// own: the uninstaller has no heap.
class RunLockSecurity {
public:
    bool Build() {
        auto* acl = reinterpret_cast<ACL*>(acl_);
        return WellKnownSid(WinBuiltinAdministratorsSid, administrators_) &&
               WellKnownSid(WinLocalSystemSid, system_) && ::InitializeAcl(acl, sizeof acl_, ACL_REVISION) &&
               ::AddAccessAllowedAceEx(acl, ACL_REVISION, 0, GENERIC_ALL, administrators_) &&
               ::AddAccessAllowedAceEx(acl, ACL_REVISION, 0, GENERIC_ALL, system_) &&
               ::InitializeSecurityDescriptor(&descriptor_, SECURITY_DESCRIPTOR_REVISION) &&
               ::SetSecurityDescriptorDacl(&descriptor_, TRUE, acl, FALSE);
    }
    SECURITY_ATTRIBUTES* attributes() { return &attributes_; }
    PSID administrators() { return administrators_; }

private:
    static bool WellKnownSid(WELL_KNOWN_SID_TYPE type, BYTE (&sid)[SECURITY_MAX_SID_SIZE]) {
        DWORD size = sizeof sid;
        return ::CreateWellKnownSid(type, nullptr, sid, &size);
    }

    alignas(DWORD) BYTE administrators_[SECURITY_MAX_SID_SIZE];
    alignas(DWORD) BYTE system_[SECURITY_MAX_SID_SIZE];
    alignas(DWORD) BYTE acl_[sizeof(ACL) + 2 * (sizeof(ACCESS_ALLOWED_ACE) + SECURITY_MAX_SID_SIZE)];
    SECURITY_DESCRIPTOR descriptor_;
    SECURITY_ATTRIBUTES attributes_{sizeof(SECURITY_ATTRIBUTES), &descriptor_, FALSE};
};

namespace {

// Made by the first run, opened by the others; made anew when the run that
// made it ended between the two calls. Only a caller within the boundary
// makes it, and only Administrators and SYSTEM open it.
UniquePrivateNamespace EnterNamespace(RunLockSecurity& security) {
    BoundaryDescriptor boundary;
    if (!boundary.handle || !::AddSIDToBoundaryDescriptor(&boundary.handle, security.administrators())) return {};
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (const HANDLE made = ::CreatePrivateNamespaceW(security.attributes(), boundary.handle, kNamespace))
            return UniquePrivateNamespace(made);
        if (::GetLastError() != ERROR_ALREADY_EXISTS) return {};
        if (const HANDLE opened = ::OpenPrivateNamespaceW(boundary.handle, kNamespace))
            return UniquePrivateNamespace(opened);
    }
    return {};
}

}  // namespace

const wchar_t* Win32RunLock::Name(RunLockSecurity& security) {
    if (!SystemHasPrivateNamespaces()) return kMachineWideName;
    if (!namespace_) namespace_ = EnterNamespace(security);
    return namespace_ ? kName : nullptr;
}

bool Win32RunLock::Hold(bool& existed) {
    RunLockSecurity security;
    const wchar_t* name = security.Build() ? Name(security) : nullptr;
    const HANDLE run = name ? ::CreateFileMappingW(INVALID_HANDLE_VALUE, security.attributes(), PAGE_READWRITE, 0,
                                                   sizeof(DWORD), name)
                            : nullptr;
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
    RunLockSecurity security;
    const wchar_t* name = security.Build() ? Name(security) : nullptr;
    const UniqueKernelObject run(name ? ::OpenFileMappingW(FILE_MAP_READ, FALSE, name) : nullptr);
    const void* const view = run ? ::MapViewOfFile(run.get(), FILE_MAP_READ, 0, 0, sizeof(DWORD)) : nullptr;
    if (!view) return 0;
    const DWORD holder = *static_cast<const volatile DWORD*>(view);
    ::UnmapViewOfFile(view);
    return holder;
}

}  // namespace oxu::win32
