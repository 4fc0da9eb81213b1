#pragma once
// How the uninstaller removes its own file: Windows keeps a running program's
// file, but lets it move. The first process copies itself into a private
// folder of its own in the temporary folder and starts the copy there with the
// same arguments and two inherited handles: its own process and a pipe. The
// copy moves the first process's file out of the install folder, removes
// everything, install folder included, tells the user, writes the exit code
// into the pipe (the first process exits with it), waits for the first process
// to end, deletes its moved file, and leaves its own file and folder to be
// deleted at the next restart.
#include "uninstall/Uninstaller.h"

namespace oxu::win32 {

// True when this process is the install folder's own uninstaller file.
bool RunsFromInstallFolder(const uninstall::Arguments& arguments);

// The first process: starts the copy and returns the exit code the copy
// decided; false when no copy could be started, so nothing was handed over
// and nothing is left in the temporary folder.
bool HandOver(const uninstall::Arguments& arguments, int& exitCode);

// True only for what the first process gives its copy: a handle to the
// process that started this one and the write end of a pipe that process
// reads. Numbers typed by hand are neither.
bool IsGenuineHandover(const uninstall::Handover& handover);

// The copy: everything that the first process handed over.
int RemoveAfterHandover(uninstall::Uninstaller& uninstaller, const uninstall::Handover& handover);

}  // namespace oxu::win32
