#pragma once
// Program Files' kind of rights, for what this program makes outside it:
// Administrators, SYSTEM and TrustedInstaller have full control, Users may
// read and run, and nothing is inherited from the folder above. CREATOR
// OWNER is left out: Users cannot create anything here, so it would only
// repeat the full control of those who can, and it would keep that control
// for an administrator's own account after the account leaves the group.
#include <cstddef>

#include "platform/win32/Win32Api.h"

namespace oxu::win32 {

class ProtectedRights {
public:
    enum class Kind { kFolder, kFile };  // a folder's entries pass on to what it holds

    explicit ProtectedRights(Kind kind);
    ProtectedRights(const ProtectedRights&) = delete;
    ProtectedRights& operator=(const ProtectedRights&) = delete;

    // Null when the descriptor could not be built: nothing is then made with lesser rights.
    SECURITY_ATTRIBUTES* Attributes() { return built_ ? &attributes_ : nullptr; }

private:
    static constexpr std::size_t kTrustees = 4;
    static constexpr std::size_t kAclSize =
        sizeof(ACL) + kTrustees * (sizeof(ACCESS_ALLOWED_ACE) - sizeof(DWORD) + SECURITY_MAX_SID_SIZE);

    alignas(DWORD) BYTE sids_[kTrustees][SECURITY_MAX_SID_SIZE] = {};
    alignas(DWORD) BYTE acl_[kAclSize] = {};
    SECURITY_DESCRIPTOR descriptor_ = {};
    SECURITY_ATTRIBUTES attributes_ = {};
    bool built_ = false;
};

}  // namespace oxu::win32
