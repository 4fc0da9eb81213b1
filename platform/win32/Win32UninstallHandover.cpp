#include "platform/win32/Win32UninstallHandover.h"

#include "platform/win32/UninstallWideText.h"
#include "platform/win32/Win32PrivateCopy.h"
#include "platform/win32/Win32PrivateFolder.h"
#include "product/Product.h"

#include <winternl.h>  // NtQueryInformationProcess, after <windows.h>

namespace oxu::win32 {

namespace {

using uninstall::FolderOf;
using uninstall::Join;
using uninstall::PathText;

// Long enough for the first process to read its verdict and end, even on a busy machine.
constexpr DWORD kOriginalEndTimeoutMs = 60000;
constexpr DWORD kCopyEndTimeoutMs = 10000;
constexpr DWORD kPauseMs = 100;
constexpr int kDeleteTries = 50;
constexpr std::size_t kLongestCommandLine = 32767;  // UTF-16 units, as CreateProcess takes them

PathText OwnPath() {
    wchar_t path[uninstall::kPathCapacity];
    const DWORD length = ::GetModuleFileNameW(nullptr, path, uninstall::kPathCapacity);
    return length && length < uninstall::kPathCapacity ? PathFromWide(path) : PathText();
}

HANDLE AsHandle(std::uintptr_t value) { return reinterpret_cast<HANDLE>(value); }
std::uintptr_t AsValue(HANDLE handle) { return reinterpret_cast<std::uintptr_t>(handle); }

// True also when it was not there.
bool Deleted(const PathText& path) {
    return ::DeleteFileW(WidePathText(path.c_str()).c_str()) || ::GetLastError() == ERROR_FILE_NOT_FOUND;
}

bool RemovedFolder(const PathText& folder) { return ::RemoveDirectoryW(WidePathText(folder.c_str()).c_str()); }

// The system deletes each name as written at the next start: a folder's without its closing "\".
void DeleteAtRestart(const PathText& path) {
    const std::size_t length = path.back() == '\\' ? path.size() - 1 : path.size();
    ::MoveFileExW(WidePathText(PathText().Append(path.c_str(), length).c_str()).c_str(), nullptr,
                  MOVEFILE_DELAY_UNTIL_REBOOT);
}

// A program that has just ended may hold its file for a moment longer.
void DeleteOnceFree(const PathText& path) {
    for (int tries = 0; tries < kDeleteTries; ++tries) {
        if (Deleted(path)) return;
        ::Sleep(kPauseMs);
    }
    DeleteAtRestart(path);
}

// A copy that ended without a verdict: what it left in its folder, the first process's moved file included.
void RemoveAbandonedCopy(const PrivateCopy& copy) {
    DeleteOnceFree(copy.copy());
    const PathText movedOriginal = Join(copy.folder().c_str(), kUninstallerFile);
    if (!Deleted(movedOriginal)) DeleteAtRestart(movedOriginal);
    if (!RemovedFolder(copy.folder())) DeleteAtRestart(copy.folder());
}

DWORD CreatorProcessId() {
    PROCESS_BASIC_INFORMATION information{};
    if (::NtQueryInformationProcess(::GetCurrentProcess(), ProcessBasicInformation, &information, sizeof information,
                                    nullptr) != 0)
        return 0;
    return static_cast<DWORD>(information.InheritedFromUniqueProcessId);
}

}  // namespace

uninstall::PathText Win32Handover::OwnFile() { return OwnPath(); }

bool Win32Handover::MakeCopy(uninstall::PathText& copy, uninstall::Handover& handover) {
    const PathText self = OwnPath();
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (self.empty() || !::CreatePipe(&readEnd, &writeEnd, &inheritable, 0)) return false;
    verdictIn_ = UniqueKernelObject(readEnd);
    verdictOut_ = UniqueKernelObject(writeEnd);
    ::SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    HANDLE process = nullptr;
    if (!::DuplicateHandle(::GetCurrentProcess(), ::GetCurrentProcess(), ::GetCurrentProcess(), &process,
                           SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, TRUE, 0))
        return false;
    ownProcess_ = UniqueKernelObject(process);
    if (!copy_.Make(self, elevated_)) return false;
    copy = copy_.copy();
    handover = {AsValue(process), AsValue(writeEnd)};
    return true;
}

uninstall::CopyVerdict Win32Handover::RunCopy(const char* commandLine, int& exitCode) {
    wchar_t wideLine[kLongestCommandLine + 1];  // CreateProcess may write into it
    const WidePathText copy(copy_.copy().c_str()), folder(copy_.folder().c_str()), parent(copy_.parent().c_str());
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    // No process of ours may keep the install folder as its current folder: the copy removes it.
    if (!ownProcess_ || !copy.fits() || !folder.fits() || !parent.fits() ||
        !WideInto(commandLine, wideLine, sizeof wideLine / sizeof *wideLine) ||
        !::SetCurrentDirectoryW(parent.c_str()) ||
        !::CreateProcessW(copy.c_str(), wideLine, nullptr, nullptr, TRUE, 0, nullptr, folder.c_str(), &startup,
                          &started))
        return uninstall::CopyVerdict::kNotStarted;
    copy_.Started();
    UniqueKernelObject copyProcess(started.hProcess), copyThread(started.hThread);
    // Only the copy holds the pipe's write end now: its end, verdict or not, ends the read.
    verdictOut_.reset();
    ownProcess_.reset();

    char verdict = 0;
    DWORD read = 0;
    const bool heard = ::ReadFile(verdictIn_.get(), &verdict, 1, &read, nullptr) && read == 1;
    copy_.Release();
    if (heard) {
        exitCode = int{verdict};
        return uninstall::CopyVerdict::kHeard;
    }
    ::WaitForSingleObject(copyProcess.get(), kCopyEndTimeoutMs);
    RemoveAbandonedCopy(copy_);
    return uninstall::CopyVerdict::kLost;
}

bool Win32Handover::IsGenuine(const uninstall::Handover& handover) {
    const HANDLE process = AsHandle(handover.originalProcess), pipe = AsHandle(handover.verdictPipe);
    const DWORD original = ::GetProcessId(process);
    DWORD pipeFlags = 0;
    ULONG pipeServer = 0;
    return original != 0 && original == CreatorProcessId() && ::GetFileType(pipe) == FILE_TYPE_PIPE &&
           ::GetNamedPipeInfo(pipe, &pipeFlags, nullptr, nullptr, nullptr) && !(pipeFlags & PIPE_SERVER_END) &&
           ::GetNamedPipeServerProcessId(pipe, &pipeServer) && pipeServer == original;
}

uninstall::RunningOriginal& Win32Handover::Original(const uninstall::Handover& handover) {
    original_ = Win32RunningOriginal(handover);
    return original_;
}

Win32RunningOriginal::Win32RunningOriginal(const uninstall::Handover& handover)
    : process_(AsHandle(handover.originalProcess)),
      verdictPipe_(AsHandle(handover.verdictPipe)),
      self_(OwnPath()),
      privateFolder_(FolderOf(self_.c_str())) {}

// Into the copy's private folder, or, where that lies on another volume,
// beside the install folder under a name nobody can foresee.
bool Win32RunningOriginal::MoveOutOfInstallFolder(const char* file) {
    const WidePathText wideFile(file);
    if (!wideFile.fits()) return false;
    PathText target = Join(privateFolder_.c_str(), kUninstallerFile);
    if (target.cutShort() || !::MoveFileExW(wideFile.c_str(), WidePathText(target.c_str()).c_str(), 0)) {
        target = FolderOf(file);
        if (!AppendRandomName(target.Append("..\\OXU-")) || target.Append(".tmp").cutShort() ||
            !::MoveFileExW(wideFile.c_str(), WidePathText(target.c_str()).c_str(), 0))
            return false;
    }
    moved_ = target;
    return true;
}

void Win32RunningOriginal::SendVerdict(int exitCode) {
    const char verdict = static_cast<char>(exitCode);
    DWORD written = 0;
    ::WriteFile(verdictPipe_.get(), &verdict, 1, &written, nullptr);
    verdictPipe_.reset();
}

void Win32RunningOriginal::WaitForEnd() { ::WaitForSingleObject(process_.get(), kOriginalEndTimeoutMs); }

bool Win32RunningOriginal::DeleteMovedFile() { return Deleted(moved_); }

void Win32RunningOriginal::Pause() { ::Sleep(kPauseMs); }

void Win32RunningOriginal::DeleteMovedFileAtRestart() { DeleteAtRestart(moved_); }

void Win32RunningOriginal::DeleteCopyAtRestart() {
    DeleteAtRestart(self_);
    DeleteAtRestart(privateFolder_);
}

}  // namespace oxu::win32
