// The hand-over's safeguards against Wine's real security and kernel objects:
// the copy's private folder and the handles that only the first process can give.
#include <gtest/gtest.h>

#include <aclapi.h>
#include <sddl.h>

#include <set>
#include <string>

#include "platform/win32/UninstallWideText.h"
#include "platform/win32/Win32PrivateCopy.h"
#include "platform/win32/Win32PrivateFolder.h"
#include "platform/win32/Win32UninstallHandover.h"
#include "platform/win32/Win32UninstallPlatform.h"
#include "tests/win/system/ScratchFolder.h"
#include "uninstall/CommandLine.h"
#include "uninstall/Uninstaller.h"

namespace oxu::win32 {
namespace {

std::string SidText(PSID sid) {
    char* text = nullptr;
    if (!::ConvertSidToStringSidA(sid, &text)) return "";
    std::string result = text;
    ::LocalFree(text);
    return result;
}

std::string ProcessUserSid() {
    HANDLE token = nullptr;
    ::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token);
    UniqueKernelObject owner(token);
    BYTE buffer[256];
    DWORD size = 0;
    if (!::GetTokenInformation(token, TokenUser, buffer, sizeof buffer, &size)) return "";
    return SidText(reinterpret_cast<TOKEN_USER*>(buffer)->User.Sid);
}

TEST(Win32PrivateFolder, NamesAreFreshEachTime) {
    uninstall::PathText first, second;
    ASSERT_TRUE(AppendRandomName(first));
    ASSERT_TRUE(AppendRandomName(second));
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(std::string(first.c_str()).find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_STRNE(first.c_str(), second.c_str());
}

std::set<std::string> SidsOf(const ACL* dacl) {
    std::set<std::string> sids;
    for (DWORD i = 0; dacl && i < dacl->AceCount; ++i) {
        ACCESS_ALLOWED_ACE* ace = nullptr;
        if (::GetAce(const_cast<ACL*>(dacl), i, reinterpret_cast<void**>(&ace))) sids.insert(SidText(&ace->SidStart));
    }
    return sids;
}

// Stock Wine keeps no more of a folder's security than its Unix mode, and
// enforces neither the list nor a label, so the descriptor is checked as it is
// handed to CreateDirectory; Windows enforces it.
TEST(Win32PrivateFolder, UnelevatedOnlyThisAccountAdministratorsAndSystemAndNothingInherited) {
    PrivateFolderSecurity security;
    ASSERT_TRUE(security.Build(false));
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    ASSERT_TRUE(::GetSecurityDescriptorControl(security.descriptor(), &control, &revision));
    EXPECT_TRUE(control & SE_DACL_PROTECTED);
    BOOL present = FALSE, defaulted = TRUE;
    ACL* dacl = nullptr;
    ASSERT_TRUE(::GetSecurityDescriptorDacl(security.descriptor(), &present, &dacl, &defaulted));
    ASSERT_TRUE(present && dacl);
    EXPECT_FALSE(defaulted);
    ASSERT_EQ(dacl->AceCount, 3u);
    for (DWORD i = 0; i < dacl->AceCount; ++i) {
        ACCESS_ALLOWED_ACE* ace = nullptr;
        ASSERT_TRUE(::GetAce(dacl, i, reinterpret_cast<void**>(&ace)));
        EXPECT_EQ(ace->Header.AceType, ACCESS_ALLOWED_ACE_TYPE);
        EXPECT_EQ(ace->Header.AceFlags, OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE);
        EXPECT_EQ(ace->Mask, static_cast<DWORD>(FILE_ALL_ACCESS));
    }
    EXPECT_EQ(SidsOf(dacl), (std::set<std::string>{ProcessUserSid(), "S-1-5-32-544", "S-1-5-18"}));
    BOOL labelled = TRUE;
    ACL* sacl = nullptr;
    ASSERT_TRUE(::GetSecurityDescriptorSacl(security.descriptor(), &labelled, &sacl, &defaulted));
    EXPECT_FALSE(labelled);
}

// Elevated, not even the account that approved the elevation may change it
// from an unelevated process: it is not named, and no write goes up to High.
TEST(Win32PrivateFolder, ElevatedOnlyAdministratorsAndSystemUnderAHighLabel) {
    PrivateFolderSecurity security;
    ASSERT_TRUE(security.Build(true));
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    ASSERT_TRUE(::GetSecurityDescriptorControl(security.descriptor(), &control, &revision));
    EXPECT_TRUE(control & SE_DACL_PROTECTED);
    BOOL present = FALSE, defaulted = TRUE;
    ACL* dacl = nullptr;
    ASSERT_TRUE(::GetSecurityDescriptorDacl(security.descriptor(), &present, &dacl, &defaulted));
    ASSERT_TRUE(present && dacl);
    ASSERT_EQ(dacl->AceCount, 2u);
    for (DWORD i = 0; i < dacl->AceCount; ++i) {
        ACCESS_ALLOWED_ACE* ace = nullptr;
        ASSERT_TRUE(::GetAce(dacl, i, reinterpret_cast<void**>(&ace)));
        EXPECT_EQ(ace->Header.AceType, ACCESS_ALLOWED_ACE_TYPE);
        EXPECT_EQ(ace->Header.AceFlags, OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE);
        EXPECT_EQ(ace->Mask, static_cast<DWORD>(FILE_ALL_ACCESS));
    }
    EXPECT_EQ(SidsOf(dacl), (std::set<std::string>{"S-1-5-32-544", "S-1-5-18"}));

    ACL* sacl = nullptr;
    ASSERT_TRUE(::GetSecurityDescriptorSacl(security.descriptor(), &present, &sacl, &defaulted));
    ASSERT_TRUE(present && sacl);
    ASSERT_EQ(sacl->AceCount, 1u);
    SYSTEM_MANDATORY_LABEL_ACE* label = nullptr;
    ASSERT_TRUE(::GetAce(sacl, 0, reinterpret_cast<void**>(&label)));
    EXPECT_EQ(label->Header.AceType, SYSTEM_MANDATORY_LABEL_ACE_TYPE);
    EXPECT_EQ(label->Header.AceFlags, OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE);
    EXPECT_EQ(label->Mask, static_cast<DWORD>(SYSTEM_MANDATORY_LABEL_NO_WRITE_UP));
    EXPECT_EQ(SidText(&label->SidStart), "S-1-16-12288");
}

TEST(Win32PrivateFolder, IsMadeOnlyWhereNothingIsAndOpensToNobodyElse) {
    test::ScratchFolder scratch("C:\\oxu-win-private");
    const std::string folder = scratch.Path() + "\\OXU-private";
    ASSERT_TRUE(CreatePrivateFolder(folder.c_str(), false));
    EXPECT_FALSE(CreatePrivateFolder(folder.c_str(), false)) << "an existing folder is never taken over";
    EXPECT_FALSE(CreatePrivateFolder((scratch.Path() + "\\missing\\OXU-private").c_str(), false));

    // What Wine keeps of it (the owner's Unix mode bits) names nobody else either.
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    ASSERT_EQ(::GetNamedSecurityInfoA(folder.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr,
                                      &dacl, nullptr, &descriptor),
              static_cast<DWORD>(ERROR_SUCCESS));
    const std::set<std::string> allowed{ProcessUserSid(), "S-1-5-32-544", "S-1-5-18"};
    for (const std::string& sid : SidsOf(dacl)) EXPECT_TRUE(allowed.count(sid)) << sid;
    ::LocalFree(descriptor);

    // A folder made plainly beside it opens to everyone: the check above can fail.
    ::CreateDirectoryA((scratch.Path() + "\\plain").c_str(), nullptr);
    ASSERT_EQ(::GetNamedSecurityInfoA((scratch.Path() + "\\plain").c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION,
                                      nullptr, nullptr, &dacl, nullptr, &descriptor),
              static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_TRUE(SidsOf(dacl).count("S-1-1-0"));
    ::LocalFree(descriptor);
}

// Until the copy has started, the private folder cannot be renamed away nor
// the copy written over, so that what starts is what was copied; released,
// both could be. The copy is this test program.
TEST(Win32PrivateCopy, IsHeldAgainstChangeUntilReleased) {
    wchar_t self[MAX_PATH] = {};
    ASSERT_TRUE(::GetModuleFileNameW(nullptr, self, MAX_PATH));
    for (const bool elevated : {false, true}) {
        SCOPED_TRACE(elevated ? "elevated" : "unelevated");
        std::wstring folder;
        {
            PrivateCopy copy;
            ASSERT_TRUE(copy.Make(PathFromWide(self), elevated));
            folder = Wide(copy.folder().c_str());
            folder.pop_back();  // its closing "\"
            const std::wstring file = Wide(copy.copy().c_str()), moved = folder + L"-moved";
            const auto writable = [&] {
                return bool(UniqueFile(::CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                                     nullptr, OPEN_EXISTING, 0, nullptr)));
            };
            EXPECT_FALSE(::MoveFileW(folder.c_str(), moved.c_str()));
            EXPECT_FALSE(writable());
            copy.Release();
            EXPECT_TRUE(writable());
            ASSERT_TRUE(::MoveFileW(folder.c_str(), moved.c_str()));
            ASSERT_TRUE(::MoveFileW(moved.c_str(), folder.c_str()));
        }
        EXPECT_EQ(::GetFileAttributesW(folder.c_str()), INVALID_FILE_ATTRIBUTES) << "a copy never started goes again";
    }
}

// This test program was started by the test runner, which gave it neither: so
// a process and a pipe of its own, or its creator's process, are refused too.
TEST(Win32UninstallHandover, OnlyTheCreatorsProcessAndPipeAreAccepted) {
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    ASSERT_TRUE(::CreatePipe(&readEnd, &writeEnd, nullptr, 0));
    UniqueKernelObject in(readEnd), out(writeEnd);
    HANDLE self = nullptr;
    ASSERT_TRUE(::DuplicateHandle(::GetCurrentProcess(), ::GetCurrentProcess(), ::GetCurrentProcess(), &self,
                                  SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, 0));
    UniqueKernelObject ownProcess(self);
    const auto value = [](HANDLE handle) { return reinterpret_cast<std::uintptr_t>(handle); };

    const uninstall::Handover typed[] = {
        {0, 0},
        {4, 8},
        {value(self), value(writeEnd)},   // the right kinds, but not from the creator
        {value(self), value(readEnd)},
        {value(writeEnd), value(self)},
        {static_cast<std::uintptr_t>(-1), value(writeEnd)},  // the "current process" pseudo handle
    };
    for (const uninstall::Handover& handover : typed) {
        SCOPED_TRACE(std::to_string(handover.originalProcess) + ":" + std::to_string(handover.verdictPipe));
        EXPECT_FALSE(Win32Handover().IsGenuine(handover));
    }
}

constexpr const char* kHandoverVariable = "OXU_TEST_HANDOVER";

// Runs only as the child of the next test, which hands it its process and pipe as the first process does.
TEST(Win32UninstallHandover, ChildOfTheFirstProcess) {
    char text[64] = {};
    if (!::GetEnvironmentVariableA(kHandoverVariable, text, sizeof text)) GTEST_SKIP() << "started by the next test";
    const std::string values = text;
    const uninstall::Handover handover{static_cast<std::uintptr_t>(std::stoull(values)),
                                       static_cast<std::uintptr_t>(std::stoull(values.substr(values.find(':') + 1)))};
    EXPECT_TRUE(Win32Handover().IsGenuine(handover));
}

TEST(Win32UninstallHandover, WhatTheFirstProcessGivesIsAccepted) {
    SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    ASSERT_TRUE(::CreatePipe(&readEnd, &writeEnd, &inheritable, 0));
    UniqueKernelObject in(readEnd), out(writeEnd);
    ::SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    HANDLE self = nullptr;
    ASSERT_TRUE(::DuplicateHandle(::GetCurrentProcess(), ::GetCurrentProcess(), ::GetCurrentProcess(), &self,
                                  SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, TRUE, 0));
    UniqueKernelObject ownProcess(self);

    char program[MAX_PATH] = {};
    ASSERT_TRUE(::GetModuleFileNameA(nullptr, program, MAX_PATH));
    std::string line = std::string("\"") + program + "\" --gtest_filter=Win32UninstallHandover.ChildOfTheFirstProcess";
    ::SetEnvironmentVariableA(kHandoverVariable, (std::to_string(reinterpret_cast<std::uintptr_t>(self)) + ":" +
                                                  std::to_string(reinterpret_cast<std::uintptr_t>(writeEnd)))
                                                     .c_str());
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child{};
    const bool started =
        ::CreateProcessA(program, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &child);
    ::SetEnvironmentVariableA(kHandoverVariable, nullptr);
    ASSERT_TRUE(started);
    UniqueKernelObject childProcess(child.hProcess), childThread(child.hThread);
    ASSERT_EQ(::WaitForSingleObject(child.hProcess, 60000), static_cast<DWORD>(WAIT_OBJECT_0));
    DWORD exitCode = 1;
    ::GetExitCodeProcess(child.hProcess, &exitCode);
    EXPECT_EQ(exitCode, 0u) << "the child refused what its creator gave it";
}

// The hand-over for folders of any name, and, unelevated, where the temporary
// folder's name holds letters of no code page (a user whose name is written in
// another script): the copy is made and started in its private folder, reads
// the folders whole from its command line, takes the handles and sends its
// verdict back.
constexpr const wchar_t* kCopyVariable = L"OXU_TEST_HANDOVER_COPY";  // the private folder's expected parent
constexpr const char* kInstallDir = "C:\\Jeux\\Ωmega\\游戏 OXU\\";
constexpr const char* kLinkDir = "C:\\Меню\\Ωmega OXU\\";
constexpr const wchar_t* kScratch = L"C:\\oxu-win-handover";
constexpr const wchar_t* kTemp = L"C:\\oxu-win-handover\\Zo\u00eb \u03a9\u03b4\\";
constexpr int kCopysVerdict = 7;

// Runs only as the copy that the next test's hand-over starts.
TEST(Win32UninstallHandover, CopyStartedByTheFirstProcess) {
    wchar_t expectedParent[MAX_PATH] = {};
    if (!::GetEnvironmentVariableW(kCopyVariable, expectedParent, MAX_PATH)) GTEST_SKIP() << "started by the next test";
    static CommandLineBuffer commandLine;
    const uninstall::ParsedCommandLine parsed = uninstall::ParseCommandLine(CommandLineUtf8(commandLine));
    wchar_t self[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    const std::wstring folder = std::wstring(self).substr(0, std::wstring(self).rfind(L'\\'));
    const bool ok = parsed.error == uninstall::CommandLineError::kNone &&
                    parsed.arguments.installDir.c_str() == std::string(kInstallDir) &&
                    parsed.arguments.linkDir.c_str() == std::string(kLinkDir) && parsed.arguments.silent &&
                    parsed.arguments.handedOver && Win32Handover().IsGenuine(parsed.arguments.handover) &&
                    ::_wcsicmp(folder.substr(0, folder.rfind(L'\\') + 1).c_str(), expectedParent) == 0;
    EXPECT_TRUE(ok) << commandLine;
    Win32RunningOriginal original(parsed.arguments.handover);
    original.SendVerdict(ok ? kCopysVerdict : uninstall::kSomethingStayed);
}

// Sets an environment variable for the test's time.
class ScopedVariable {
public:
    ScopedVariable(const wchar_t* name, const wchar_t* value) : name_(name) {
        wchar_t old[MAX_PATH];
        const DWORD length = ::GetEnvironmentVariableW(name, old, MAX_PATH);
        if (length && length < MAX_PATH) old_ = old;
        ::SetEnvironmentVariableW(name, value);
    }
    ~ScopedVariable() { ::SetEnvironmentVariableW(name_, old_.empty() ? nullptr : old_.c_str()); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const wchar_t* name_;
    std::wstring old_;
};

// The first process's side: the exit code comes back from the copy, which ran
// in a fresh private folder of the place its elevation decides.
TEST(Win32UninstallHandover, TheCopyRunsInItsPrivateFolderOfAnyName) {
    wchar_t windows[MAX_PATH] = {};
    ASSERT_TRUE(::GetSystemWindowsDirectoryW(windows, MAX_PATH));
    const std::wstring systemTemp = std::wstring(windows) + L"\\Temp\\";
    for (const bool elevated : {false, true}) {
        SCOPED_TRACE(elevated ? "elevated" : "unelevated");
        const std::wstring parent = elevated ? systemTemp : kTemp;
        test::RemoveTreeWide(kScratch);
        ASSERT_TRUE(::CreateDirectoryW(kScratch, nullptr));
        ASSERT_TRUE(::CreateDirectoryW(kTemp, nullptr));
        int exitCode = 0;
        bool handedOver = false;
        {
            const ScopedVariable tmp(L"TMP", kTemp), temp(L"TEMP", kTemp), copy(kCopyVariable, parent.c_str()),
                filter(L"GTEST_FILTER", L"Win32UninstallHandover.CopyStartedByTheFirstProcess");
            uninstall::Arguments arguments;
            arguments.installDir.Append(kInstallDir);
            arguments.linkDir.Append(kLinkDir);
            arguments.silent = true;
            Win32Handover mechanism(elevated);
            uninstall::PathText made;
            uninstall::Handover handover;
            ASSERT_TRUE(mechanism.MakeCopy(made, handover));
            handedOver = mechanism.RunCopy(uninstall::HandoverCommandLine(made.c_str(), arguments, handover).c_str(),
                                           exitCode) == uninstall::CopyVerdict::kHeard;
        }
        EXPECT_TRUE(handedOver);
        EXPECT_EQ(exitCode, kCopysVerdict) << "the copy refused what it was given";

        std::wstring privateFolder;
        {
            WIN32_FIND_DATAW entry;
            UniqueFind find(::FindFirstFileW((parent + L"OXU-*").c_str(), &entry));
            ASSERT_TRUE(find);
            privateFolder = parent + entry.cFileName;
            EXPECT_EQ(std::wstring(entry.cFileName).size(), 36u);
        }
        ::SetCurrentDirectoryW(L"C:\\");  // the first process waited there
        for (int tries = 0; tries < 100 && ::GetFileAttributesW(privateFolder.c_str()) != INVALID_FILE_ATTRIBUTES;
             ++tries) {
            test::RemoveTreeWide(privateFolder);
            ::Sleep(100);
        }
        test::RemoveTreeWide(kScratch);
    }
}

}  // namespace
}  // namespace oxu::win32
