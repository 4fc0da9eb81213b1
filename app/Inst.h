#pragma once
#include "platform/Services.h"

namespace oxu {
// The program: creates the wizard and runs the application until it closes.
int Inst(Services& services);
}
