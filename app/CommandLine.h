#pragma once
// The switches an administrator passes: /S, /ALLUSERS, /LOG=<file>,
// /LANG=<tag> and /D=<folder>, the last of which runs to the end of the line,
// blanks included.
#include <optional>
#include <string>
#include <string_view>

#include "platform/Outcome.h"
#include "texts/Languages.h"

namespace oxu {

struct CommandLine {
    bool silent = false;
    bool allUsers = false;   // /ALLUSERS: the links in every user's Start menu; only with /S
    std::string logFile;     // empty without /LOG=
    std::string installDir;  // empty without /D=
    std::optional<texts::Language> language;  // the user's UI language's without /LANG=
    // Why the line was not understood; nothing when it was. Then silent tells
    // whether /S stands anywhere in the line (HoldsSwitch), so that no window
    // reports the fault.
    std::optional<Failure> error;
};

CommandLine ParseCommandLine(std::string_view line);

}  // namespace oxu
