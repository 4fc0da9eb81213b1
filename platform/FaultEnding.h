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

// A fault that the program finds itself (a layout that names no such control,
// a window the system will not make, memory run out) ends it as a fault that
// no code handles does: with the ending's code, or in abort without one.
[[noreturn]] void EndWithFault(const char* what);

}  // namespace oxu
