// The programs' operator new: memory run out ends the program as a fault
// does (under /S exit code 3, with its line in the log), never with an
// exception that nothing is built to catch. The other forms come to these.
#include <cstdlib>
#include <new>

#include "platform/FaultEnding.h"

void* operator new(std::size_t size) {
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    oxu::EndWithFault("out of memory");
}

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
