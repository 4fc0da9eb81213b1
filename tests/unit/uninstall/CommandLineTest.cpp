/*
 * Feeds ParseCommandLine whole command lines and checks the error, the folders, the silent flag
 * and the hand-over numbers it returns. A table holds fixed accepted and refused lines; the later
 * tests build theirs at run time to reach the limits of handle values and path lengths. The last
 * test closes the circle: it parses a line, passes the resulting arguments to HandoverCommandLine
 * and parses that text again, so writer and reader must agree on quoting, order and numbers.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "uninstall/CommandLine.h"

namespace oxu::uninstall {
namespace {

using Error = CommandLineError;

// One table row. The last three members have defaults, so that a refused line needs just its name,
// text and error.
struct Case {
    const char* name;
    const char* commandLine;
    Error error;
    // The folder as the parser must return it, not as typed: "C:\OXU" without a closing separator
    // is expected back as C:\OXU\.
    const char* installDir = "";
    const char* linkDir = "";
    bool silent = false;
};

const Case kCases[] = {
    // What the installer writes, and what Windows hands on.
    {"shipped", R"("C:\Program Files\OXU\uninstoxu.exe" "C:\Program Files\OXU\" "C:\Menu\Programs\OXU\")",
     Error::kNone, R"(C:\Program Files\OXU\)", R"(C:\Menu\Programs\OXU\)"},
    {"unquoted program", R"(C:\OXU\uninstoxu.exe "C:\OXU\" "C:\Menu\")", Error::kNone, R"(C:\OXU\)", R"(C:\Menu\)"},
    {"unquoted program with blanks", R"(C:\Program Files\OXU\uninstoxu.exe "C:\Program Files\OXU\" "C:\Menu\" /S)",
     Error::kNone, R"(C:\Program Files\OXU\)", R"(C:\Menu\)", true},
    {"blanks around", "  uninstoxu.exe\t \"C:\\OXU\\\"   \"C:\\Menu\\\"  ", Error::kNone, R"(C:\OXU\)", R"(C:\Menu\)"},
    {"empty link folder", R"("C:\OXU\uninstoxu.exe" "C:\OXU\" "")", Error::kNone, R"(C:\OXU\)", ""},
    {"programs folder itself",
     R"("C:\OXU\uninstoxu.exe" "C:\OXU\" "C:\Users\Ann\Start Menu\Programs\")", Error::kNone, R"(C:\OXU\)",
     R"(C:\Users\Ann\Start Menu\Programs\)"},
    {"unc", R"("\\server\share\OXU\uninstoxu.exe" "\\server\share\OXU\" "\\server\share\Links\")", Error::kNone,
     R"(\\server\share\OXU\)", R"(\\server\share\Links\)"},
    {"unc share itself", R"(u.exe "\\server\share\" "C:\Menu\")", Error::kNone, R"(\\server\share\)", R"(C:\Menu\)"},
    {"drive root", R"("C:\uninstoxu.exe" "C:\" "C:\")", Error::kNone, R"(C:\)", R"(C:\)"},
    {"no trailing separator", R"(u.exe "C:\OXU" "C:\Menu")", Error::kNone, R"(C:\OXU\)", R"(C:\Menu\)"},
    {"any letters", "\"C:\\Jeux\\Ωmega\\游戏 OXU\\u.exe\" \"C:\\Jeux\\Ωmega\\游戏 OXU\\\" \"C:\\Меню\\\"",
     Error::kNone, "C:\\Jeux\\Ωmega\\游戏 OXU\\", "C:\\Меню\\"},
    // A fullwidth quotation mark is a letter of a name, never a quote.
    {"fullwidth quotation marks", "u.exe \"C:\\a＂ ＂b\\\" \"\"", Error::kNone, "C:\\a＂ ＂b\\", ""},
    {"silent", R"("C:\OXU\uninstoxu.exe" "C:\OXU\" "C:\Menu\" /S)", Error::kNone, R"(C:\OXU\)", R"(C:\Menu\)", true},
    {"silent lower case", R"(u.exe "C:\OXU\" "" /s)", Error::kNone, R"(C:\OXU\)", "", true},

    {"started by hand", R"("C:\OXU\uninstoxu.exe")", Error::kNoFolders},
    {"started by hand with blanks", "uninstoxu.exe   ", Error::kNoFolders},
    {"one folder", R"("C:\OXU\uninstoxu.exe" "C:\OXU\")", Error::kOneFolder},
    {"unquoted folders", R"(u.exe C:\OXU\ C:\Menu\)", Error::kNoFolders},
    {"program quote closed late", R"("C:\OXU\uninstoxu.exe "C:\OXU\")", Error::kNotQuoted},
    {"unterminated folder", R"(u.exe "C:\OXU\" "C:\Menu\)", Error::kUnterminatedQuote},
    {"unterminated everything", R"("C:\OXU\uninstoxu.exe)", Error::kUnterminatedQuote},
    {"relative install folder", R"(u.exe "OXU\" "C:\Menu\")", Error::kNotAbsolute},
    {"drive-relative install folder", R"(u.exe "C:OXU\" "C:\Menu\")", Error::kNotAbsolute},
    {"rooted without drive", R"(u.exe "\OXU\" "C:\Menu\")", Error::kNotAbsolute},
    {"empty install folder", R"(u.exe "" "C:\Menu\")", Error::kNotAbsolute},
    {"relative link folder", R"(u.exe "C:\OXU\" "Menu\")", Error::kNotAbsolute},
    {"unc without share", R"(u.exe "\\server\" "C:\Menu\")", Error::kNotAbsolute},
    {"parent part", R"(u.exe "C:\Program Files\..\" "C:\Menu\")", Error::kBadFolderName},
    {"wildcard", R"(u.exe "C:\OXU\*" "C:\Menu\")", Error::kBadFolderName},
    {"extra text", R"(u.exe "C:\OXU\" "C:\Menu\" more)", Error::kExtraText},
    {"third folder", R"(u.exe "C:\OXU\" "C:\Menu\" "C:\Other\")", Error::kExtraText},
    {"unknown switch", R"(u.exe "C:\OXU\" "C:\Menu\" /Q)", Error::kUnknownSwitch},
    {"switch glued on", R"(u.exe "C:\OXU\" "C:\Menu\" /Silent)", Error::kUnknownSwitch},
    {"bad hand-over", R"(u.exe "C:\OXU\" "C:\Menu\" /handover:12)", Error::kUnknownSwitch},
    // Numbers that do not fit are no handles: 2^64 + 1 would wrap round to 1.
    {"hand-over process too large", R"(u.exe "C:\OXU\" "" /handover:18446744073709551617:1)", Error::kUnknownSwitch},
    {"hand-over pipe too large", R"(u.exe "C:\OXU\" "" /handover:1:99999999999999999999)", Error::kUnknownSwitch},

    // One spelling of each folder: any other is refused, so that no other spelling of a root or of a system
    // folder passes for another folder.
    {"doubled separator", R"(u.exe "C:\Games\OXU\" "C:\Users\Ann\Start Menu\\Programs\")", Error::kBadFolderName},
    {"doubled separator at the root", R"(u.exe "C:\\" "")", Error::kBadFolderName},
    {"doubled separator in a share", R"(u.exe "\\server\share\\OXU\" "")", Error::kBadFolderName},
    {"doubled closing separator", R"(u.exe "C:\OXU\\" "")", Error::kBadFolderName},
    {"name ending with a dot", R"(u.exe "C:\Program Files.\" "")", Error::kBadFolderName},
    {"name ending with a blank", R"(u.exe "C:\Program Files \OXU\" "")", Error::kBadFolderName},
    {"stream of a folder", R"(u.exe "C:\OXU::$INDEX_ALLOCATION\" "")", Error::kBadFolderName},
    {"device path", R"(u.exe "\\?\C:\OXU\" "")", Error::kNotAbsolute},
    {"device path with a dot", R"(u.exe "\\.\C:\" "")", Error::kNotAbsolute},

    // A /S anywhere makes the refusal silent too: nobody may be there to click.
    {"silent by hand", "uninstoxu.exe /S", Error::kNoFolders, "", "", true},
    {"silent without folders", R"("C:\Program Files\OXU\uninstoxu.exe" /S)", Error::kNotQuoted, "", "", true},
    {"silent after an unknown switch", R"(u.exe "C:\OXU\" "C:\M\" /quiet /S)", Error::kUnknownSwitch, "", "", true},
    {"silent before junk", R"(u.exe "C:\OXU\" "C:\M\" /s junk)", Error::kExtraText, "", "", true},
    {"silent with a relative folder", R"(u.exe "OXU\" "" /S)", Error::kNotAbsolute, "", "", true},
    {"silent glued to a quote", R"(u.exe "C:\OXU\" "C:\M\"/S /quiet)", Error::kUnknownSwitch, "", "", true},
    {"/S inside a word", R"(u.exe "C:\OXU\" "C:\M\" x/S)", Error::kExtraText},

    // An unpaired surrogate (U+D800, U+DC00) in the form the Windows entry gives it: never a name.
    {"unpaired surrogate", "u.exe \"C:\\Sur\\A\xED\xA0\x80" "B\\\" \"\"", Error::kNotText},
    {"unpaired surrogate, silent", "u.exe \"C:\\OXU\\\" \"C:\\M\xED\xB0\x80\\\" /S", Error::kNotText, "", "", true},
};

TEST(UninstallCommandLine, ReadsTheShippedFormsAndRejectsTheBadOnes) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const ParsedCommandLine parsed = ParseCommandLine(c.commandLine);
        EXPECT_EQ(parsed.error, c.error);
        // Stands before the skip below, so that refused rows are held to their silent value as
        // well.
        EXPECT_EQ(parsed.arguments.silent, c.silent);
        if (c.error != Error::kNone) continue;
        EXPECT_STREQ(parsed.arguments.installDir.c_str(), c.installDir);
        EXPECT_STREQ(parsed.arguments.linkDir.c_str(), c.linkDir);
        // No accepted row carries /handover, so the flag must stay false.
        EXPECT_FALSE(parsed.arguments.handedOver);
    }
}

// A folder under `start` named with `letters` letters that take 3 bytes each in UTF-8.
std::string FolderOfLetters(const char* start, int letters) {
    std::string folder = start;
    // In UTF-16 the same letter is a single unit, so a path can be within Windows' limit while its
    // UTF-8 text is almost three times as long.
    for (int i = 0; i < letters; ++i) folder += "游";
    return folder + "\\";
}

TEST(UninstallCommandLine, TheLargestHandleValueIsReadAndOneMoreRefused) {
    // Taken from the type, so that the test fits 32-bit and 64-bit builds; with 64 bits it is
    // 18446744073709551615.
    const std::string largest = std::to_string(std::numeric_limits<std::uintptr_t>::max());
    const ParsedCommandLine parsed = ParseCommandLine(("u.exe \"C:\\OXU\\\" \"\" /handover:1:" + largest).c_str());
    ASSERT_EQ(parsed.error, Error::kNone);
    // The number after the second colon is the pipe; the 1 before it is the process.
    EXPECT_EQ(parsed.arguments.handover.verdictPipe, std::numeric_limits<std::uintptr_t>::max());

    std::string oneMore = largest;
    // Adds one to the decimal text, since the number itself would wrap to 0. From the last digit
    // on, a 9 becomes 0 and carries, and the first other digit grows by one and ends the loop:
    // 1615 at the end becomes 1616. The limit is not all nines, so no carry is lost.
    for (auto digit = oneMore.rbegin(); digit != oneMore.rend(); ++digit) {
        if (*digit != '9') {
            ++*digit;
            break;
        }
        *digit = '0';
    }
    EXPECT_EQ(ParseCommandLine(("u.exe \"C:\\OXU\\\" \"\" /handover:1:" + oneMore).c_str()).error, Error::kUnknownSwitch);
}

// A folder of Windows' longest path, 259 UTF-16 units, is read whole.
TEST(UninstallCommandLine, TheLongestPathIsReadWholeAndALongerTextRejected) {
    // Three units for C:\, 255 letters and the closing separator make 259 units, yet 3 + 765 + 1 =
    // 769 bytes.
    const std::string longest = FolderOfLetters("C:\\", 255);
    const ParsedCommandLine parsed = ParseCommandLine(("u.exe \"" + longest + "\" \"C:\\Menu\\\"").c_str());
    EXPECT_EQ(parsed.error, Error::kNone);
    EXPECT_EQ(parsed.arguments.installDir.c_str(), longest);

    // The folder has 3 + 1100 + 1 = 1104 units, far above 259. It must be refused, not shortened,
    // since a shortened path would name another folder.
    const std::string line = "u.exe \"C:\\" + std::string(1100, 'a') + "\\\" \"C:\\Menu\\\"";
    EXPECT_EQ(ParseCommandLine(line.c_str()).error, Error::kBadFolderName);
}

TEST(UninstallCommandLine, TheCopysCommandLineReadsBackWithTheHandover) {
    struct Case {
        const char* name;
        std::string copy, installDir, linkDir;
    };
    // In the second row the copy's path has 15 units up to its letters, then 226, a separator and
    // 17 for the file name, 259 together; each folder has 8 + 250 + 1. The first row's empty link
    // folder must come back empty.
    const Case cases[] = {
        {"ascii", R"(C:\Temp\copy.exe)", R"(C:\Program Files\OXU\)", ""},
        // Each path of Windows' longest, 259 UTF-16 units.
        {"the longest paths of any letters", FolderOfLetters("C:\\Temp\\Zoë Ωδ\\", 226) + "OXU-uninstall.exe",
         FolderOfLetters("C:\\Jeux\\", 250), FolderOfLetters("C:\\Меню\\", 250)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The arguments come from the parser, so the writer gets them in the form a real start
        // gives; the /S must be passed on.
        const ParsedCommandLine original =
            ParseCommandLine(("\"C:\\OXU\\u.exe\" \"" + c.installDir + "\" \"" + c.linkDir + "\" /S").c_str());
        ASSERT_EQ(original.error, Error::kNone);
        // 4294967295 is the largest 32-bit value, which a signed 32-bit number could not hold; the
        // two numbers differ, so that swapped fields would show.
        const Handover handover{4294967295u, 1234};
        const auto line = HandoverCommandLine(c.copy.c_str(), original.arguments, handover);

        const ParsedCommandLine copy = ParseCommandLine(line.c_str());
        ASSERT_EQ(copy.error, Error::kNone) << line.c_str();
        // The copy's path comes first, in quotes because it can contain blanks, as in Zoë Ωδ.
        EXPECT_TRUE(std::string(line.c_str()).starts_with("\"" + c.copy + "\" "));
        EXPECT_EQ(copy.arguments.installDir.c_str(), c.installDir);
        EXPECT_EQ(copy.arguments.linkDir.c_str(), c.linkDir);
        EXPECT_TRUE(copy.arguments.silent);
        // ASSERT, because the two numbers below mean something only once a hand-over was read.
        ASSERT_TRUE(copy.arguments.handedOver);
        EXPECT_EQ(copy.arguments.handover.originalProcess, 4294967295u);
        EXPECT_EQ(copy.arguments.handover.verdictPipe, 1234u);
    }
}

}  // namespace
}  // namespace oxu::uninstall
