#pragma once
// The uninstaller's command line, as the installer writes it into the
// uninstall entry and the uninstaller's link:
//   "<program>" "<InstallDir>" "<LinkDir>" [/S]
// Each folder keeps its trailing "\" inside its quotes, so a "\" before a
// quote is a path's end, never an escaped quote. The first process of the
// hand-over adds /handover:<process>:<pipe> for the copy it starts. The text
// is UTF-8, as Windows' UTF-16 command line converts.
#include <cstdint>

#include "platform/FixedText.h"
#include "platform/UninstallPlatform.h"
#include "texts/UninstallerTexts.h"

namespace oxu::uninstall {

enum class CommandLineError {
    kNone,
    kNoFolders,          // started by hand, or with nothing after the program
    kOneFolder,
    kNotQuoted,          // a folder without its double quotes
    kUnterminatedQuote,
    kNotAbsolute,        // not "X:\..." nor "\\server\share\..."
    kBadFolderName,      // wildcards, "." or ".." parts, another spelling of a folder, or too long
    kUnknownSwitch,
    kExtraText,
    kNotText,            // a character that is none (an unpaired surrogate), which no folder's name holds
};

struct Arguments {
    PathText installDir;  // ends with "\"
    PathText linkDir;     // ends with "\", or empty: the links lie in the Start Menu folder
    bool silent = false;  // /S: no question, no message
    bool handedOver = false;
    Handover handover;
};

struct ParsedCommandLine {
    Arguments arguments;
    CommandLineError error = CommandLineError::kNone;
};

ParsedCommandLine ParseCommandLine(const char* commandLine);

// The copy's path and the two folders, each a PathText, with their quotes and switches.
using CommandLineText = FixedText<4 * kPathCapacity>;

// The command line for the first process's copy: the same folders and /S, and the hand-over.
CommandLineText HandoverCommandLine(const char* copy, const Arguments& arguments, const Handover& handover);

// A sentence for the user about what is wrong: in the user's language when
// the program was started without its folders, else in English (see TextId.h).
const char* Describe(CommandLineError error, const texts::UninstallerTexts& texts);

}  // namespace oxu::uninstall
