#pragma once
#include <string_view>

#include "platform/Services.h"

namespace oxu {

// The program: reads the command line, then runs the wizard until it closes,
// or the install without a window (/S). Returns the exit code.
int Inst(Services& services, std::string_view commandLine);

}  // namespace oxu
