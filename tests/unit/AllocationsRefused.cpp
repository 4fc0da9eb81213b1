#include "tests/unit/AllocationsRefused.h"

#include <cstdlib>
#include <new>

#include "platform/FaultEnding.h"

namespace {

bool refused = false;

}  // namespace

namespace oxu::test {

void RefuseAllocations() { refused = true; }

}  // namespace oxu::test

// The programs' operator new, with memory run out at a test's word. The other
// forms of new and delete come to these.
void* operator new(std::size_t size) {
    if (!refused)
        if (void* memory = std::malloc(size ? size : 1)) return memory;
    oxu::EndWithFault("out of memory");
}

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
