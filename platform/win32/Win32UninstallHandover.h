#pragma once
// How the uninstaller removes its own file: Windows keeps a running program's
// file. The first process copies itself to the temporary folder and starts the
// copy with the same arguments and two inherited handles: its own process and
// a pipe. The copy removes everything else, tells the user, writes the exit
// code into the pipe, waits for the first process to end (which then exits with
// that code), removes the original file and the install folder, and leaves its
// own file to be deleted at the next restart.
#include "uninstall/Uninstaller.h"

namespace oxu::win32 {

// True when this process is the install folder's own uninstaller.
bool RunsFromInstallFolder(const uninstall::Arguments& arguments);

// The first process: starts the copy and returns the exit code the copy
// decided; false when no copy could be started, so nothing was handed over.
bool HandOver(const uninstall::Arguments& arguments, int& exitCode);

// The copy: everything that the first process handed over.
int RemoveAfterHandover(uninstall::Uninstaller& uninstaller, const uninstall::Handover& handover);

}  // namespace oxu::win32
