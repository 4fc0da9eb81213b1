#pragma once
#include <vector>

#include "platform/FileSystem.h"
#include "platform/Registry.h"
#include "system/TransactionJournal.h"

namespace oxu {

// Puts back what the rows recorded, from the last: each link and value as it
// was, the keys and then the link folders the run made gone. Safe to repeat;
// false when something could not be put back.
bool RestorePriorStates(Registry& registry, FileSystem& fileSystem, const std::vector<PriorState>& prior);

}  // namespace oxu
