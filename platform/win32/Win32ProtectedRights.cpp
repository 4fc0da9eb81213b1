/*
 * Builds, in the object's own buffers, a security descriptor and the attributes that point to it.
 * The constructor makes the four SIDs first, then a list with an entry for each, then the
 * descriptor around that list. A failed step leaves `built_` false, and Attributes() then gives
 * null.
 */
#include "platform/win32/Win32ProtectedRights.h"

#include <iterator>

namespace oxu::win32 {

namespace {

bool WellKnownSid(WELL_KNOWN_SID_TYPE type, BYTE* sid) {
    DWORD size = SECURITY_MAX_SID_SIZE;
    return ::CreateWellKnownSid(type, nullptr, sid, &size) != FALSE;
}

// NT SERVICE\TrustedInstaller, the service SID of the name "TrustedInstaller".
bool TrustedInstallerSid(BYTE* sid) {
    // Six sub-authorities make a SID of 8 + 6 * 4 = 32 bytes, within the SECURITY_MAX_SID_SIZE
    // bytes of its row.
    static constexpr DWORD kSubAuthorities[] = {SECURITY_SERVICE_ID_BASE_RID, 956008885u, 3418522649u,
                                                1831038044u, 1853292631u, 2271478464u};
    SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
    if (!::InitializeSid(sid, &nt, static_cast<BYTE>(std::size(kSubAuthorities)))) return false;
    // InitializeSid sets only the header and the count, so each sub-authority must be filled in
    // before the SID is used.
    for (DWORD i = 0; i < std::size(kSubAuthorities); ++i) *::GetSidSubAuthority(sid, i) = kSubAuthorities[i];
    return true;
}

}  // namespace

ProtectedRights::ProtectedRights(Kind kind) {
    constexpr DWORD kReadAndRun = FILE_GENERIC_READ | FILE_GENERIC_EXECUTE;
    const DWORD inherit = kind == Kind::kFolder ? OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE : 0;
    const bool sidsMade = WellKnownSid(WinBuiltinAdministratorsSid, sids_[0]) &&
                          WellKnownSid(WinLocalSystemSid, sids_[1]) && TrustedInstallerSid(sids_[2]) &&
                          WellKnownSid(WinBuiltinUsersSid, sids_[3]);
    auto* acl = reinterpret_cast<ACL*>(acl_);
    // The descriptor keeps a pointer to the list, not a copy: `acl_` must live as long as the
    // attributes are in use. The protected flag keeps out the entries of the folder above.
    built_ = sidsMade && ::InitializeAcl(acl, kAclSize, ACL_REVISION) &&
             ::AddAccessAllowedAceEx(acl, ACL_REVISION, inherit, FILE_ALL_ACCESS, sids_[0]) &&
             ::AddAccessAllowedAceEx(acl, ACL_REVISION, inherit, FILE_ALL_ACCESS, sids_[1]) &&
             ::AddAccessAllowedAceEx(acl, ACL_REVISION, inherit, FILE_ALL_ACCESS, sids_[2]) &&
             ::AddAccessAllowedAceEx(acl, ACL_REVISION, inherit, kReadAndRun, sids_[3]) &&
             ::InitializeSecurityDescriptor(&descriptor_, SECURITY_DESCRIPTOR_REVISION) &&
             ::SetSecurityDescriptorDacl(&descriptor_, TRUE, acl, FALSE) &&
             ::SetSecurityDescriptorControl(&descriptor_, SE_DACL_PROTECTED, SE_DACL_PROTECTED);
    attributes_.nLength = sizeof attributes_;
    attributes_.lpSecurityDescriptor = &descriptor_;
    attributes_.bInheritHandle = FALSE;
}

}  // namespace oxu::win32
