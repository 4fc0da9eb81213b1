#pragma once
// The switches an administrator passes: /S, /ALLUSERS, /LOG=<file> and
// /D=<folder>, the last of which runs to the end of the line, blanks included.
#include <string>
#include <string_view>

namespace oxu {

struct CommandLine {
    bool silent = false;
    bool allUsers = false;   // /ALLUSERS: the links in every user's Start menu; only with /S
    std::string logFile;     // empty without /LOG=
    std::string installDir;  // empty without /D=
    // Why the line was not understood; empty when it was. Then silent tells
    // whether /S stands anywhere in the line (HoldsSwitch), so that no window
    // reports the fault.
    std::string error;
};

CommandLine ParseCommandLine(std::string_view line);

// Lines short enough for a message box.
inline constexpr const char* kUsage =
    "Usage: oxu-setup.exe [/S [/ALLUSERS]] [/LOG=file] [/D=folder]\r\n"
    "/S: no window, no question; /ALLUSERS: links for all users\r\n"
    "/LOG=file: append each step to the file\r\n"
    "/D=folder: the install folder, such as\r\n"
    "C:\\Apps\\OXU; last, without quotes";

}  // namespace oxu
