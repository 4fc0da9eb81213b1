#pragma once
// How the uninstaller removes its own file: Windows keeps a running program's
// file, but lets it move. The first process copies itself into a private
// folder of its own (see PrivateFolderParent for where) and starts the copy
// there with the same arguments and two inherited handles: its own process
// and a pipe. The copy removes everything as the hand-over's sequence says
// (uninstall/Uninstaller.h), with the first process as Win32RunningOriginal;
// the first process ends with the exit code that it reads from the pipe.
#include "platform/FixedText.h"
#include "platform/win32/UniqueHandle.h"
#include "platform/win32/Win32PrivateFolder.h"
#include "uninstall/Uninstaller.h"

namespace oxu::win32 {

// True when this process is the install folder's own uninstaller file.
bool RunsFromInstallFolder(const uninstall::Arguments& arguments);

// The first process: starts the copy and returns the exit code the copy
// decided; false when no copy could be started, so nothing was handed over
// and nothing is left behind. The copy's private folder and the copy are held
// as they were made until the copy's verdict comes, or its end.
bool HandOver(const uninstall::Arguments& arguments, int& exitCode, bool elevated = ProcessIsElevated());

// True only for what the first process gives its copy: a handle to the
// process that started this one and the write end of a pipe that process
// reads. Numbers typed by hand are neither.
bool IsGenuineHandover(const uninstall::Handover& handover);

// In the copy, the first process: its handles, and its file, which moves
// into the copy's private folder.
class Win32RunningOriginal final : public uninstall::RunningOriginal {
public:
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

}  // namespace oxu::win32
