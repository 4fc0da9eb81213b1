#pragma once
#include "platform/Application.h"

namespace oxu {

// Asks whether to go on although the free space looks short; true for "No,
// do not cancel". The silent run's application answers with the default
// button, "Yes, cancel".
bool InstallAnyway(Application& application);

}  // namespace oxu
