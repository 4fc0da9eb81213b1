#include "platform/win32/Win32PrivateFolder.h"

#include <initializer_list>

#include "platform/win32/UniqueHandle.h"
#include "platform/win32/UninstallWideText.h"

#include <ntsecapi.h>  // RtlGenRandom, after <windows.h>

namespace oxu::win32 {

namespace {

bool WellKnownSid(WELL_KNOWN_SID_TYPE type, BYTE (&sid)[SECURITY_MAX_SID_SIZE]) {
    DWORD size = sizeof sid;
    return ::CreateWellKnownSid(type, nullptr, sid, &size);
}

bool ProcessUserSid(BYTE (&sid)[SECURITY_MAX_SID_SIZE]) {
    HANDLE token = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
    UniqueKernelObject owner(token);
    alignas(TOKEN_USER) BYTE buffer[sizeof(TOKEN_USER) + SECURITY_MAX_SID_SIZE];
    DWORD size = 0;
    if (!::GetTokenInformation(token, TokenUser, buffer, sizeof buffer, &size)) return false;
    return ::CopySid(sizeof sid, sid, reinterpret_cast<TOKEN_USER*>(buffer)->User.Sid);
}

}  // namespace

bool AppendRandomName(uninstall::PathText& text) {
    unsigned char bytes[16];
    if (!::RtlGenRandom(bytes, sizeof bytes)) return false;
    for (const unsigned char byte : bytes) text.Append("0123456789abcdef"[byte >> 4]).Append("0123456789abcdef"[byte & 15]);
    return !text.cutShort();
}

bool PrivateFolderSecurity::Build() {
    constexpr DWORD kFolderAndContents = OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE;
    auto* acl = reinterpret_cast<ACL*>(acl_);
    if (!ProcessUserSid(user_.bytes) || !WellKnownSid(WinBuiltinAdministratorsSid, administrators_.bytes) ||
        !WellKnownSid(WinLocalSystemSid, system_.bytes) || !::InitializeAcl(acl, sizeof acl_, ACL_REVISION))
        return false;
    for (SidBuffer* sid : {&user_, &administrators_, &system_})
        if (!::AddAccessAllowedAceEx(acl, ACL_REVISION, kFolderAndContents, FILE_ALL_ACCESS, sid->bytes)) return false;
    return ::InitializeSecurityDescriptor(&descriptor_, SECURITY_DESCRIPTOR_REVISION) &&
           ::SetSecurityDescriptorDacl(&descriptor_, TRUE, acl, FALSE) &&
           ::SetSecurityDescriptorControl(&descriptor_, SE_DACL_PROTECTED, SE_DACL_PROTECTED);
}

bool CreatePrivateFolder(const char* folder) {
    PrivateFolderSecurity security;
    if (!security.Build()) return false;
    SECURITY_ATTRIBUTES attributes{sizeof attributes, security.descriptor(), FALSE};
    return ::CreateDirectoryW(WidePathText(folder).c_str(), &attributes);
}

}  // namespace oxu::win32
