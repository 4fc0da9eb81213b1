/*
 * Shares the directory dialog's one stored layout with other code.
 */
#pragma once
#include "platform/ui/FormLayout.h"

namespace oxu {
/* Without this extern in view, the const definition would have internal linkage. */
extern const ui::FormLayout kChooseDirectoryLayout;
}
