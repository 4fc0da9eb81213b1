#pragma once
#include "app/InstallLog.h"
#include "app/Unit1.h"

namespace oxu {

// Runs the wizard's steps without a window, as a person who accepts every
// proposal would: "Install", then "OK" on the link page. Returns the exit code.
int InstallUnattended(TForm1& form, InstallLog& log);

}  // namespace oxu
