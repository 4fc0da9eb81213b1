#pragma once
// A folder of the uninstaller's own inside a folder that others may write to
// (a deployment tool's SYSTEM account has C:\Windows\Temp as its temporary
// folder, where every user may create files): an unpredictable name, made by
// this run and never one found existing, inheriting nothing from above.
#include "platform/FixedText.h"
#include "platform/win32/Win32Api.h"

namespace oxu::win32 {

// Elevated: an administrator's approved token, or a service's.
bool ProcessIsElevated();

// Where such a folder is made, with its closing "\". Elevated, it is
// %SystemRoot%\Temp, whose entries ordinary users can neither rename nor
// delete: the temporary folder of the administrator who approved the
// elevation is that user's own, which the same account's unelevated
// processes may change. Otherwise it is the temporary folder.
uninstall::PathText PrivateFolderParent(bool elevated);

// Appends 32 hexadecimal digits from the system's random source; false when it has none to give.
bool AppendRandomName(uninstall::PathText& text);

// The security of such a folder: a protected list of entries, each for the
// folder and everything in it. Unelevated: the account running it,
// Administrators and SYSTEM. Elevated: only Administrators and SYSTEM, and a
// High mandatory label, so that no unelevated process, of that account or
// another, may change it. In buffers of its own: the uninstaller has no heap.
class PrivateFolderSecurity {
public:
    bool Build(bool elevated);
    SECURITY_DESCRIPTOR* descriptor() { return &descriptor_; }

private:
    struct SidBuffer {
        alignas(DWORD) BYTE bytes[SECURITY_MAX_SID_SIZE];
    };
    SidBuffer user_, administrators_, system_, highLabel_;
    alignas(DWORD) BYTE acl_[sizeof(ACL) + 3 * (sizeof(ACCESS_ALLOWED_ACE) + SECURITY_MAX_SID_SIZE)];
    alignas(DWORD) BYTE labels_[sizeof(ACL) + sizeof(SYSTEM_MANDATORY_LABEL_ACE) + SECURITY_MAX_SID_SIZE];
    SECURITY_DESCRIPTOR descriptor_;
};

// Makes `folder` with that security; false when it exists already or cannot be made.
bool CreatePrivateFolder(const char* folder, bool elevated);

}  // namespace oxu::win32
