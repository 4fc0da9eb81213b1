// Wine keeps no descriptor as it was set, so the descriptor the program
// builds is what is read here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32/Win32ProtectedRights.h"

#include <sddl.h>  // after <windows.h>, which it needs

namespace oxu {
namespace {

struct Ace {
    std::string trustee;  // as a SID string
    DWORD mask;
    BYTE flags;
    bool operator==(const Ace&) const = default;
};

// A failed conversion gives "?", which matches no expected SID and so fails the comparison.
std::string SidText(PSID sid) {
    wchar_t* text = nullptr;
    if (!::ConvertSidToStringSidW(sid, &text)) return "?";
    // Narrowing each character loses nothing, as a SID string is plain ASCII.
    std::string result(text, text + wcslen(text));
    ::LocalFree(text);
    return result;
}

// Gives the entries in their stored order, which the comparison also checks. A missing or null
// DACL gives an empty list. The ACL lies inside the descriptor, so it is not freed here.
std::vector<Ace> AcesOf(SECURITY_ATTRIBUTES* attributes, bool& protectedDacl) {
    auto* descriptor = static_cast<PSECURITY_DESCRIPTOR>(attributes->lpSecurityDescriptor);
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    ::GetSecurityDescriptorControl(descriptor, &control, &revision);
    protectedDacl = (control & SE_DACL_PROTECTED) != 0;
    BOOL present = FALSE, defaulted = FALSE;
    ACL* acl = nullptr;
    std::vector<Ace> aces;
    if (!::GetSecurityDescriptorDacl(descriptor, &present, &acl, &defaulted) || !present || !acl) return aces;
    for (DWORD i = 0; i < acl->AceCount; ++i) {
        void* entry = nullptr;
        ::GetAce(acl, i, &entry);
        auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(entry);
        EXPECT_EQ(allowed->Header.AceType, ACCESS_ALLOWED_ACE_TYPE);
        // The SID is stored in the entry itself from SidStart on, so that field's address serves
        // as the PSID.
        aces.push_back({SidText(&allowed->SidStart), allowed->Mask, allowed->Header.AceFlags});
    }
    return aces;
}

TEST(ProtectedRightsWin32, ProgramFilesKindOfRightsClosedToInheritance) {
    constexpr const char* kTrustedInstaller = "S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464";
    // FILE_GENERIC_READ (0x120089) combined with FILE_GENERIC_EXECUTE (0x1200A0).
    constexpr DWORD kReadAndRun = 0x1200A9;
    for (const auto kind : {win32::ProtectedRights::Kind::kFolder, win32::ProtectedRights::Kind::kFile}) {
        win32::ProtectedRights rights(kind);
        ASSERT_TRUE(rights.Attributes());
        // Only a folder has contents to pass its rights on to; a file's entries carry no
        // inheritance flags.
        const BYTE passedOn =
            kind == win32::ProtectedRights::Kind::kFolder ? OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE : 0;
        bool protectedDacl = false;
        // In order: Administrators, the local system, TrustedInstaller and, with reading and
        // running only, Users. The call also fills protectedDacl for the check that follows.
        EXPECT_EQ(AcesOf(rights.Attributes(), protectedDacl),
                  (std::vector<Ace>{{"S-1-5-32-544", FILE_ALL_ACCESS, passedOn},
                                    {"S-1-5-18", FILE_ALL_ACCESS, passedOn},
                                    {kTrustedInstaller, FILE_ALL_ACCESS, passedOn},
                                    {"S-1-5-32-545", kReadAndRun, passedOn}}));
        // A protected DACL takes in no inheritable entries from the parent folder.
        EXPECT_TRUE(protectedDacl);
    }
}

}  // namespace
}  // namespace oxu
