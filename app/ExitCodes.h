#pragma once
// The program's exit codes, one per outcome, for administrators' tools.
namespace oxu::exitcode {

inline constexpr int kInstalled = 0;
inline constexpr int kTooLittleSpace = 1;
inline constexpr int kBadCommandLine = 2;
inline constexpr int kUnpackError = 3;
inline constexpr int kRegistrationError = 4;
inline constexpr int kAnotherRun = 5;  // another OXU setup or removal runs: nothing was changed

}  // namespace oxu::exitcode
