#pragma once
namespace oxu::win32 {

// From here on, a structured exception that no code handles ends the program
// as the fault ending set at that moment says (platform/FaultEnding.h); while
// none is set, it goes on to the filter there was before.
void EndFaultsAsTheProgramSays();

}  // namespace oxu::win32
