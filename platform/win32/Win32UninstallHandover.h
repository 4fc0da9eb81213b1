#pragma once
// How the uninstaller removes its own file: Windows keeps a running program's
// file, but lets it move. The first process copies itself into a private
// folder of its own (see PrivateFolderParent for where) and starts the copy
// there with the same arguments and two inherited handles: its own process
// and a pipe. The copy removes everything as the hand-over's sequence says
// (uninstall/Uninstaller.h), with the first process as Win32RunningOriginal;
// the first process ends with the exit code that it reads from the pipe.
#include "platform/FixedText.h"
#include "platform/UninstallPlatform.h"
#include "platform/win32/UniqueHandle.h"
#include "platform/win32/Win32PrivateCopy.h"
#include "platform/win32/Win32PrivateFolder.h"

namespace oxu::win32 {

// In the copy, the first process: its handles, and its file, which moves
// into the copy's private folder.
class Win32RunningOriginal final : public uninstall::RunningOriginal {
public:
    Win32RunningOriginal() = default;
    explicit Win32RunningOriginal(const uninstall::Handover& handover);

    bool MoveOutOfInstallFolder(const char* file) override;
    void SendVerdict(int exitCode) override;
    void WaitForEnd() override;
    bool DeleteMovedFile() override;
    void Pause() override;
    void DeleteMovedFileAtRestart() override;
    void DeleteCopyAtRestart() override;

private:
    UniqueKernelObject process_;
    UniqueKernelObject verdictPipe_;
    uninstall::PathText self_;
    uninstall::PathText privateFolder_;
    uninstall::PathText moved_;
};

// Both sides of the hand-over. The first process's copy and its folder are
// held as they were made until the copy's verdict comes, or its end; a copy
// made but never started goes again with this object.
class Win32Handover final : public uninstall::HandoverMechanism {
public:
    explicit Win32Handover(bool elevated = ProcessIsElevated()) : elevated_(elevated) {}

    uninstall::PathText OwnFile() override;
    bool MakeCopy(uninstall::PathText& copy, uninstall::Handover& handover) override;
    uninstall::CopyVerdict RunCopy(const char* commandLine, int& exitCode) override;
    // Only a handle to the process that started this one and the write end of
    // a pipe that process reads: numbers typed by hand are neither.
    bool IsGenuine(const uninstall::Handover& handover) override;
    uninstall::RunningOriginal& Original(const uninstall::Handover& handover) override;

private:
    bool elevated_;
    UniqueKernelObject verdictIn_;
    UniqueKernelObject verdictOut_;
    UniqueKernelObject ownProcess_;
    PrivateCopy copy_;
    Win32RunningOriginal original_;
};

}  // namespace oxu::win32
