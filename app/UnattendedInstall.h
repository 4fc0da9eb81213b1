#pragma once
#include <string>

#include "app/InstallLog.h"
#include "platform/Services.h"

namespace oxu {

// Installs into the folder without a window, taking every proposal as a
// person pressing Enter would: the wizard's steps, each one's failure turned
// into the exit code and the log's line. The links go to the current user's
// Start menu unless the run is LocalSystem's or `allUsers` asks for every
// user's. Returns the exit code.
int InstallUnattended(Services& services, const std::string& folder, bool allUsers, InstallLog& log);

// While it lives, a fault that ends the program (a structured exception that
// no code handles, memory run out) ends it with its line in the log and exit
// code 3, never in the system's crash report, which would wait for a click.
// The line is written without the heap, so that running out of memory ends
// the same way.
class FaultsThatEndTheProgramLogged {
public:
    explicit FaultsThatEndTheProgramLogged(InstallLog& log);
    ~FaultsThatEndTheProgramLogged();
    FaultsThatEndTheProgramLogged(const FaultsThatEndTheProgramLogged&) = delete;
    FaultsThatEndTheProgramLogged& operator=(const FaultsThatEndTheProgramLogged&) = delete;
};

}  // namespace oxu
