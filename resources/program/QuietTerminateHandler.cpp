// Replaces libstdc++'s default terminate handler in the Windows program.
// The default one prints the uncaught exception's demangled type to stderr,
// which a GUI program does not have, and links the demangler and a printf
// implementation (some 70 KiB) to do so. The outcome stays the same: abort.
#include <cstdlib>

namespace __gnu_cxx {

[[noreturn]] void __verbose_terminate_handler() {
    std::abort();
}

}  // namespace __gnu_cxx
