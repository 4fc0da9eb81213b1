#include "tests/unit/AllocationsRefused.h"

#include <cstdlib>
#include <new>

namespace {

bool refused = false;

}  // namespace

namespace oxu::test {

void RefuseAllocations() { refused = true; }

}  // namespace oxu::test

// The other forms of new and delete come to these.
void* operator new(std::size_t size) {
    if (!refused)
        if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
