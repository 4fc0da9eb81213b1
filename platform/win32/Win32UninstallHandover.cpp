#include "platform/win32/Win32UninstallHandover.h"

#include "platform/Text.h"
#include "platform/win32/UniqueHandle.h"
#include "platform/win32/Win32Api.h"
#include "platform/win32/Win32PrivateFolder.h"
#include "product/Product.h"

#include <winternl.h>  // NtQueryInformationProcess, after <windows.h>

namespace oxu::win32 {

namespace {

using uninstall::PathText;

// Long enough for the first process to read its verdict and end, even on a busy machine.
constexpr DWORD kOriginalEndTimeoutMs = 60000;
constexpr DWORD kCopyEndTimeoutMs = 10000;
// A program that has just ended may hold its file for a moment longer.
constexpr int kFinishTries = 50;
constexpr DWORD kFinishRetryMs = 100;
constexpr char kCopyName[] = "OXU-uninstall.exe";

PathText OwnPath() {
    char path[MAX_PATH + 1] = {};
    const DWORD length = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    return PathText(length && length < MAX_PATH ? path : "");
}

// Up to the last "\", without it.
PathText FolderOf(const char* path) {
    const char* end = path;
    for (const char* p = path; *p; ++p)
        if (*p == '\\') end = p;
    return PathText().Append(path, static_cast<std::size_t>(end - path));
}

PathText Join(const char* folder, const char* name) { return PathText(folder).Append('\\').Append(name); }

HANDLE AsHandle(std::uintptr_t value) { return reinterpret_cast<HANDLE>(value); }
std::uintptr_t AsValue(HANDLE handle) { return reinterpret_cast<std::uintptr_t>(handle); }

bool Deleted(const char* path) { return ::DeleteFileA(path) || ::GetLastError() == ERROR_FILE_NOT_FOUND; }

void DeleteAtRestart(const char* path) { ::MoveFileExA(path, nullptr, MOVEFILE_DELAY_UNTIL_REBOOT); }

// A file of a process that has just ended: now, or at the next restart while something still runs from it.
void DeleteOnceFree(const char* path) {
    for (int tries = 0; tries < kFinishTries; ++tries) {
        if (Deleted(path)) return;
        ::Sleep(kFinishRetryMs);
    }
    DeleteAtRestart(path);
}

// The copy in a private folder of the temporary folder; both go again unless the copy was started.
class PrivateCopy {
public:
    PrivateCopy() = default;
    PrivateCopy(const PrivateCopy&) = delete;
    PrivateCopy& operator=(const PrivateCopy&) = delete;
    ~PrivateCopy() {
        if (started_ || folder_.empty()) return;
        ::DeleteFileA(copy_.c_str());
        ::RemoveDirectoryA(folder_.c_str());
    }

    bool Make(const char* self) {
        char temp[MAX_PATH + 1] = {};
        const DWORD length = ::GetTempPathA(MAX_PATH, temp);
        if (!length || length >= MAX_PATH) return false;
        temp_ = PathText(temp);
        PathText folder(temp);
        if (!AppendRandomName(folder.Append("OXU-")) || !CreatePrivateFolder(folder.c_str())) return false;
        folder_ = folder;
        copy_ = Join(folder_.c_str(), kCopyName);
        return !copy_.cutShort() && ::CopyFileA(self, copy_.c_str(), TRUE);
    }
    void Started() { started_ = true; }

    const char* temp() const { return temp_.c_str(); }
    const char* folder() const { return folder_.c_str(); }
    const char* copy() const { return copy_.c_str(); }

private:
    PathText temp_;
    PathText folder_;
    PathText copy_;
    bool started_ = false;
};

// A copy that ended without a verdict: what it left in its folder, the first process's moved file included.
void RemoveAbandonedCopy(const PrivateCopy& copy) {
    DeleteOnceFree(copy.copy());
    const PathText movedOriginal = Join(copy.folder(), kUninstallerFile);
    if (::GetFileAttributesA(movedOriginal.c_str()) != INVALID_FILE_ATTRIBUTES) DeleteAtRestart(movedOriginal.c_str());
    if (!::RemoveDirectoryA(copy.folder())) DeleteAtRestart(copy.folder());
}

// In the copy: the first process's file goes into the copy's private folder,
// or, where that lies on another volume, beside the install folder under a
// name nobody can foresee.
class MovableOriginal final : public uninstall::RunningOriginal {
public:
    explicit MovableOriginal(const PathText& privateFolder) : privateFolder_(privateFolder) {}

    bool MoveOutOfInstallFolder(const char* file) override {
        PathText target = Join(privateFolder_.c_str(), kUninstallerFile);
        if (target.cutShort() || !::MoveFileExA(file, target.c_str(), 0)) {
            target = FolderOf(file);
            if (!AppendRandomName(target.Append("\\..\\OXU-")) || target.Append(".tmp").cutShort() ||
                !::MoveFileExA(file, target.c_str(), 0))
                return false;
        }
        moved_ = target;
        return true;
    }

    const PathText& moved() const { return moved_; }

private:
    PathText privateFolder_;
    PathText moved_;
};

DWORD CreatorProcessId() {
    PROCESS_BASIC_INFORMATION information{};
    if (::NtQueryInformationProcess(::GetCurrentProcess(), ProcessBasicInformation, &information, sizeof information,
                                    nullptr) != 0)
        return 0;
    return static_cast<DWORD>(information.InheritedFromUniqueProcessId);
}

}  // namespace

bool RunsFromInstallFolder(const uninstall::Arguments& arguments) {
    const PathText self = OwnPath();
    return !self.empty() &&
           SameTextIgnoringCase(self.c_str(), PathText(arguments.installDir.c_str()).Append(kUninstallerFile).c_str());
}

bool HandOver(const uninstall::Arguments& arguments, int& exitCode) {
    const PathText self = OwnPath();
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (self.empty() || !::CreatePipe(&readEnd, &writeEnd, &inheritable, 0)) return false;
    UniqueKernelObject verdictIn(readEnd), verdictOut(writeEnd);
    ::SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    HANDLE process = nullptr;
    if (!::DuplicateHandle(::GetCurrentProcess(), ::GetCurrentProcess(), ::GetCurrentProcess(), &process,
                           SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, TRUE, 0))
        return false;
    UniqueKernelObject ownProcess(process);

    PrivateCopy copy;
    if (!copy.Make(self.c_str())) return false;
    uninstall::CommandLineText line =
        uninstall::HandoverCommandLine(copy.copy(), arguments, {AsValue(process), AsValue(writeEnd)});
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    // No process of ours may keep the install folder as its current folder: the copy removes it.
    if (line.cutShort() || !::SetCurrentDirectoryA(copy.temp()) ||
        !::CreateProcessA(copy.copy(), const_cast<char*>(line.c_str()), nullptr, nullptr, TRUE, 0, nullptr,
                          copy.folder(), &startup, &started))
        return false;
    copy.Started();
    UniqueKernelObject copyProcess(started.hProcess), copyThread(started.hThread);
    // Only the copy holds the pipe's write end now: its end, verdict or not, ends the read.
    verdictOut.reset();
    ownProcess.reset();

    char verdict = 0;
    DWORD read = 0;
    const bool heard = ::ReadFile(verdictIn.get(), &verdict, 1, &read, nullptr) && read == 1;
    exitCode = heard ? int{verdict} : int{uninstall::kSomethingStayed};
    if (!heard) {
        ::WaitForSingleObject(copyProcess.get(), kCopyEndTimeoutMs);
        RemoveAbandonedCopy(copy);
    }
    return true;
}

bool IsGenuineHandover(const uninstall::Handover& handover) {
    const HANDLE process = AsHandle(handover.originalProcess), pipe = AsHandle(handover.verdictPipe);
    const DWORD original = ::GetProcessId(process);
    DWORD pipeFlags = 0;
    ULONG pipeServer = 0;
    return original != 0 && original == CreatorProcessId() && ::GetFileType(pipe) == FILE_TYPE_PIPE &&
           ::GetNamedPipeInfo(pipe, &pipeFlags, nullptr, nullptr, nullptr) && !(pipeFlags & PIPE_SERVER_END) &&
           ::GetNamedPipeServerProcessId(pipe, &pipeServer) && pipeServer == original;
}

int RemoveAfterHandover(uninstall::Uninstaller& uninstaller, const uninstall::Handover& handover) {
    UniqueKernelObject original(AsHandle(handover.originalProcess)), verdictOut(AsHandle(handover.verdictPipe));
    const PathText self = OwnPath();
    const PathText ownFolder = FolderOf(self.c_str());
    MovableOriginal originalFile(ownFolder);
    const int exitCode = uninstaller.Remove(&originalFile);
    const char verdict = static_cast<char>(exitCode);
    DWORD written = 0;
    ::WriteFile(verdictOut.get(), &verdict, 1, &written, nullptr);
    verdictOut.reset();

    ::WaitForSingleObject(original.get(), kOriginalEndTimeoutMs);
    if (!originalFile.moved().empty()) {
        DeleteOnceFree(originalFile.moved().c_str());
    } else {
        for (int tries = 0; tries < kFinishTries && !uninstaller.FinishAfterOriginal(); ++tries) ::Sleep(kFinishRetryMs);
    }
    DeleteAtRestart(self.c_str());
    DeleteAtRestart(ownFolder.c_str());
    return exitCode;
}

}  // namespace oxu::win32
