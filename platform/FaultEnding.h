#pragma once
// A fault that no code handles (on Windows a structured exception: an access
// violation, or a system DLL or function that a delay-loaded import cannot
// find) ends the program in the system's crash report, which waits for a
// click that no one at an unattended run gives. The program's platform asks
// here how a fault ends.
namespace oxu {

// Told what happened, by a program that may be broken: it uses no heap.
// Returns the program's exit code.
using FaultEnding = int (*)(const char* what);

// While an ending is set, a fault ends the program with the ending's code
// and no report; null gives the fault back to the system.
void SetFaultEnding(FaultEnding ending);
FaultEnding CurrentFaultEnding();

}  // namespace oxu
