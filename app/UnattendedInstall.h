#pragma once
#include <exception>

#include "app/InstallLog.h"
#include "app/Unit1.h"
#include "platform/Drives.h"

namespace oxu {

// Runs the wizard's steps without a window, as a person who accepts every
// proposal would: "Install", then "OK" on the link page. Returns the exit code.
int InstallUnattended(TForm1& form, Drives& drives, InstallLog& log);

// An error that no step expects, caught: its text in the log, and exit code 3.
int UnexpectedError(InstallLog& log);

// While it lives, an error that ends the program (an exception that leaves a
// function that may not throw, a structured exception that no code handles)
// ends it as UnexpectedError does, never in the C runtime's abort box or the
// system's crash report, which would wait for a click. Its line is written
// without the heap, so that running out of memory ends the same way.
class ErrorsThatEndTheProgramLogged {
public:
    explicit ErrorsThatEndTheProgramLogged(InstallLog& log);
    ~ErrorsThatEndTheProgramLogged();
    ErrorsThatEndTheProgramLogged(const ErrorsThatEndTheProgramLogged&) = delete;
    ErrorsThatEndTheProgramLogged& operator=(const ErrorsThatEndTheProgramLogged&) = delete;

private:
    std::terminate_handler before_;
};

}  // namespace oxu
