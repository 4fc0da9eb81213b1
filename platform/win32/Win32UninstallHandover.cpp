#include "platform/win32/Win32UninstallHandover.h"

#include "platform/AnsiText.h"
#include "platform/win32/UniqueHandle.h"
#include "platform/win32/Win32Api.h"

namespace oxu::win32 {

namespace {

// Long enough for the first process to read its verdict and end, even on a busy machine.
constexpr DWORD kOriginalEndTimeoutMs = 60000;
constexpr int kFinishTries = 50;
constexpr DWORD kFinishRetryMs = 100;

uninstall::PathText OwnPath() {
    char path[MAX_PATH + 1] = {};
    const DWORD length = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    return uninstall::PathText(length && length < MAX_PATH ? path : "");
}

HANDLE AsHandle(std::uintptr_t value) { return reinterpret_cast<HANDLE>(value); }
std::uintptr_t AsValue(HANDLE handle) { return reinterpret_cast<std::uintptr_t>(handle); }

// "<temp>\OXU-uninstall-<process id>.exe": a name of its own for each run.
bool CopyToTemp(const char* self, uninstall::PathText& tempFolder, uninstall::PathText& copy) {
    char temp[MAX_PATH + 1] = {};
    const DWORD length = ::GetTempPathA(MAX_PATH, temp);
    if (!length || length >= MAX_PATH) return false;
    tempFolder = uninstall::PathText(temp);
    copy = uninstall::PathText(temp);
    copy.Append("OXU-uninstall-").AppendDecimal(::GetCurrentProcessId()).Append(".exe");
    return !copy.cutShort() && ::CopyFileA(self, copy.c_str(), FALSE);
}

}  // namespace

bool RunsFromInstallFolder(const uninstall::Arguments& arguments) {
    const uninstall::PathText self = OwnPath();
    const char* folder = arguments.installDir.c_str();
    if (self.empty() || !StartsWithIgnoringCase(self.c_str(), folder)) return false;
    for (const char* rest = self.c_str() + arguments.installDir.size(); *rest; ++rest)
        if (*rest == '\\') return false;
    return true;
}

bool HandOver(const uninstall::Arguments& arguments, int& exitCode) {
    const uninstall::PathText self = OwnPath();
    uninstall::PathText tempFolder, copy;
    if (self.empty() || !CopyToTemp(self.c_str(), tempFolder, copy)) return false;

    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!::CreatePipe(&readEnd, &writeEnd, &inheritable, 0)) return false;
    UniqueKernelObject verdictIn(readEnd), verdictOut(writeEnd);
    ::SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    HANDLE process = nullptr;
    if (!::DuplicateHandle(::GetCurrentProcess(), ::GetCurrentProcess(), ::GetCurrentProcess(), &process, SYNCHRONIZE,
                           TRUE, 0))
        return false;
    UniqueKernelObject ownProcess(process);

    uninstall::CommandLineText line =
        uninstall::HandoverCommandLine(copy.c_str(), arguments, {AsValue(process), AsValue(writeEnd)});
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    // Started in the temporary folder, so that no process of ours holds the install folder.
    if (line.cutShort() || !::CreateProcessA(copy.c_str(), const_cast<char*>(line.c_str()), nullptr, nullptr, TRUE, 0,
                                             nullptr, tempFolder.c_str(), &startup, &started)) {
        ::DeleteFileA(copy.c_str());
        return false;
    }
    UniqueKernelObject copyProcess(started.hProcess), copyThread(started.hThread);
    // Only the copy holds the pipe's write end now: its end, verdict or not, ends the read.
    verdictOut.reset();
    ownProcess.reset();

    char verdict = 0;
    DWORD read = 0;
    const bool heard = ::ReadFile(verdictIn.get(), &verdict, 1, &read, nullptr) && read == 1;
    exitCode = heard ? int{verdict} : int{uninstall::kSomethingStayed};
    // A copy that ended without a verdict did not get to schedule its own removal.
    if (!heard) ::MoveFileExA(copy.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
    return true;
}

int RemoveAfterHandover(uninstall::Uninstaller& uninstaller, const uninstall::Handover& handover) {
    UniqueKernelObject original(AsHandle(handover.originalProcess)), verdictOut(AsHandle(handover.verdictPipe));
    const int exitCode = uninstaller.Remove(true);
    const char verdict = static_cast<char>(exitCode);
    DWORD written = 0;
    ::WriteFile(verdictOut.get(), &verdict, 1, &written, nullptr);
    verdictOut.reset();

    ::WaitForSingleObject(original.get(), kOriginalEndTimeoutMs);
    for (int tries = 0; tries < kFinishTries && !uninstaller.FinishAfterOriginal(); ++tries) ::Sleep(kFinishRetryMs);
    const uninstall::PathText self = OwnPath();
    ::MoveFileExA(self.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
    return exitCode;
}

}  // namespace oxu::win32
