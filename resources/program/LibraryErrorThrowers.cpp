// Replaces the throw helpers that libstdc++'s containers call on misuse
// (std::__throw_length_error and its kin). The library's own versions build
// std::logic_error family objects, whose reference-counted strings drag that
// whole second string implementation into the program (some 80 KiB). These
// throw the program's own exception instead: the application's error report
// still shows the message, and a failed allocation still throws bad_alloc.
// Should the program come to need a helper that is not here, the library's
// own file is linked for it and the linker reports these as defined twice.
#include <new>

#include "platform/Exceptions.h"

namespace std {

[[noreturn]] void __throw_bad_alloc() {
    throw bad_alloc();
}

[[noreturn]] void __throw_bad_array_new_length() {
    throw bad_array_new_length();
}

[[noreturn]] void __throw_length_error(const char* message) {
    throw oxu::Exception(message);
}

[[noreturn]] void __throw_logic_error(const char* message) {
    throw oxu::Exception(message);
}

// The format's arguments are left out: formatting them would link a printf.
[[noreturn]] void __throw_out_of_range_fmt(const char* format, ...) {
    throw oxu::Exception(format);
}

}  // namespace std
