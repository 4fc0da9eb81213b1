#pragma once
// The program's exit codes, one per outcome, for administrators' tools.
namespace oxu::exitcode {

inline constexpr int kInstalled = 0;
inline constexpr int kTooLittleSpace = 1;
inline constexpr int kBadCommandLine = 2;
inline constexpr int kUnpackError = 3;
inline constexpr int kRegistrationError = 4;
// Windows Installer's ERROR_INSTALL_ALREADY_RUNNING, which deployment tools retry
// on rather than report as a failure.
inline constexpr int kAnotherRun = 1618;  // another OXU setup or removal runs: nothing was changed

}  // namespace oxu::exitcode
