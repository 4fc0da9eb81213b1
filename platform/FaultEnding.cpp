/*
 * Ends a faulted program through one replaceable, process-wide handler.
 */
#include "platform/FaultEnding.h"

#include <cstdlib>

namespace oxu {

namespace {

FaultEnding currentEnding = nullptr;

}  // namespace

void SetFaultEnding(FaultEnding ending) { currentEnding = ending; }

FaultEnding CurrentFaultEnding() { return currentEnding; }

void EndWithFault(const char* what) {
    // _Exit runs no destructors or atexit handlers, which could fault again.
    if (currentEnding) std::_Exit(currentEnding(what));
    std::abort();
}

}  // namespace oxu
