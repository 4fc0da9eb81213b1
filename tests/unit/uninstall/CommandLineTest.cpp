#include <gtest/gtest.h>

#include <string>

#include "uninstall/CommandLine.h"

namespace oxu::uninstall {
namespace {

using Error = CommandLineError;

struct Case {
    const char* name;
    const char* commandLine;
    Error error;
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

    // A /S anywhere makes the refusal silent too: nobody may be there to click.
    {"silent by hand", "uninstoxu.exe /S", Error::kNoFolders, "", "", true},
    {"silent without folders", R"("C:\Program Files\OXU\uninstoxu.exe" /S)", Error::kNotQuoted, "", "", true},
    {"silent after an unknown switch", R"(u.exe "C:\OXU\" "C:\M\" /quiet /S)", Error::kUnknownSwitch, "", "", true},
    {"silent before junk", R"(u.exe "C:\OXU\" "C:\M\" /s junk)", Error::kExtraText, "", "", true},
    {"silent with a relative folder", R"(u.exe "OXU\" "" /S)", Error::kNotAbsolute, "", "", true},
    {"silent glued to a quote", R"(u.exe "C:\OXU\" "C:\M\"/S /quiet)", Error::kUnknownSwitch, "", "", true},
    {"/S inside a word", R"(u.exe "C:\OXU\" "C:\M\" x/S)", Error::kExtraText},
};

TEST(UninstallCommandLine, ReadsTheShippedFormsAndRejectsTheBadOnes) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const ParsedCommandLine parsed = ParseCommandLine(c.commandLine);
        EXPECT_EQ(parsed.error, c.error);
        EXPECT_EQ(parsed.arguments.silent, c.silent);
        if (c.error != Error::kNone) continue;
        EXPECT_STREQ(parsed.arguments.installDir.c_str(), c.installDir);
        EXPECT_STREQ(parsed.arguments.linkDir.c_str(), c.linkDir);
        EXPECT_FALSE(parsed.arguments.handedOver);
    }
}

TEST(UninstallCommandLine, AFolderTooLongForAPathIsRejected) {
    const std::string line = "u.exe \"C:\\" + std::string(700, 'a') + "\\\" \"C:\\Menu\\\"";
    EXPECT_EQ(ParseCommandLine(line.c_str()).error, Error::kBadFolderName);
}

TEST(UninstallCommandLine, TheCopysCommandLineReadsBackWithTheHandover) {
    const ParsedCommandLine original = ParseCommandLine(R"("C:\OXU\u.exe" "C:\Program Files\OXU\" "" /S)");
    const Handover handover{4294967295u, 1234};
    const auto line = HandoverCommandLine(R"(C:\Temp\copy.exe)", original.arguments, handover);

    const ParsedCommandLine copy = ParseCommandLine(line.c_str());
    ASSERT_EQ(copy.error, Error::kNone) << line.c_str();
    EXPECT_STREQ(copy.arguments.installDir.c_str(), R"(C:\Program Files\OXU\)");
    EXPECT_STREQ(copy.arguments.linkDir.c_str(), "");
    EXPECT_TRUE(copy.arguments.silent);
    ASSERT_TRUE(copy.arguments.handedOver);
    EXPECT_EQ(copy.arguments.handover.originalProcess, 4294967295u);
    EXPECT_EQ(copy.arguments.handover.verdictPipe, 1234u);
}

}  // namespace
}  // namespace oxu::uninstall
