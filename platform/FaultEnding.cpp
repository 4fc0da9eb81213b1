#include "platform/FaultEnding.h"

namespace oxu {

namespace {

FaultEnding currentEnding = nullptr;

}  // namespace

void SetFaultEnding(FaultEnding ending) { currentEnding = ending; }

FaultEnding CurrentFaultEnding() { return currentEnding; }

}  // namespace oxu
