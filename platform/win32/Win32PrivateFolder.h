#pragma once
// A folder of the uninstaller's own inside a folder that others may write to
// (a deployment tool's SYSTEM account has C:\Windows\Temp as its temporary
// folder, where every user may create files): an unpredictable name, made by
// this run and never one found existing, that only the account running it,
// Administrators and SYSTEM may open, inheriting nothing from above.
#include "platform/FixedText.h"
#include "platform/win32/Win32Api.h"

namespace oxu::win32 {

// Appends 32 hexadecimal digits from the system's random source; false when it has none to give.
bool AppendRandomName(uninstall::PathText& text);

// The security of such a folder: a protected list of three entries, each for
// the folder and everything in it. In buffers of its own: the uninstaller has no heap.
class PrivateFolderSecurity {
public:
    bool Build();
    SECURITY_DESCRIPTOR* descriptor() { return &descriptor_; }

private:
    struct SidBuffer {
        alignas(DWORD) BYTE bytes[SECURITY_MAX_SID_SIZE];
    };
    SidBuffer user_, administrators_, system_;
    alignas(DWORD) BYTE acl_[sizeof(ACL) + 3 * (sizeof(ACCESS_ALLOWED_ACE) + SECURITY_MAX_SID_SIZE)];
    SECURITY_DESCRIPTOR descriptor_;
};

// Makes `folder` with that security; false when it exists already or cannot be made.
bool CreatePrivateFolder(const char* folder);

}  // namespace oxu::win32
