// Replaces the helpers that libstdc++'s containers call on misuse or when
// memory runs out (std::__throw_length_error and its kin). The library's own
// throw, and would link the unwinder and the library's error classes with
// their second string implementation into a program built without
// exceptions. These end the program as a fault does. Should the program come
// to need a helper that is not here, the library's own file is linked for it
// and the linker reports these as defined twice.
#include "platform/FaultEnding.h"

namespace std {

[[noreturn]] void __throw_bad_alloc() { oxu::EndWithFault("out of memory"); }

[[noreturn]] void __throw_bad_array_new_length() { oxu::EndWithFault("out of memory"); }

[[noreturn]] void __throw_length_error(const char* message) { oxu::EndWithFault(message); }

[[noreturn]] void __throw_logic_error(const char* message) { oxu::EndWithFault(message); }

// The format's arguments are left out: formatting them would link a printf.
[[noreturn]] void __throw_out_of_range_fmt(const char* format, ...) { oxu::EndWithFault(format); }

[[noreturn]] void __throw_bad_function_call() { oxu::EndWithFault("an empty function was called"); }

}  // namespace std
