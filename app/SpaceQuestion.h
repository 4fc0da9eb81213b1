#pragma once
#include "platform/Application.h"
#include "texts/Translation.h"

namespace oxu {

// Asks whether to go on although the free space looks short, in the language
// of `translation`; true for "No, do not cancel". The silent run's
// application answers with the default button, "Yes, cancel".
bool InstallAnyway(Application& application, const texts::Translation& translation);

}  // namespace oxu
