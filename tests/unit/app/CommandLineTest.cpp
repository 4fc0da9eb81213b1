#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace oxu {
namespace {

struct Case {
    const char* line;
    bool silent;
    std::string logFile;
    std::string installDir;
    const char* error;  // a part of the reason, "" when the line is understood
    bool allUsers = false;
};

const Case kCases[] = {
    {"", false, "", "", ""},
    {"   ", false, "", "", ""},
    {"/S", true, "", "", ""},
    {"/s", true, "", "", ""},
    {"/S /D=C:\\Apps\\OXU Game", true, "", "C:\\Apps\\OXU Game", ""},
    {"/D=C:\\Apps\\OXU Game", false, "", "C:\\Apps\\OXU Game", ""},
    {"/S /D=C:\\Apps\\OXU Game  \t", true, "", "C:\\Apps\\OXU Game", ""},
    {"/S /D=C:\\Apps\\Two  Blanks\\", true, "", "C:\\Apps\\Two  Blanks\\", ""},
    {"/S /D=\"C:\\Apps\\OXU Game\"", true, "", "C:\\Apps\\OXU Game", ""},
    {"/S /LOG=C:\\oxu.log /D=C:\\Apps\\OXU Game", true, "C:\\oxu.log", "C:\\Apps\\OXU Game", ""},
    {"/LOG=C:\\oxu.log /S /d=c:\\oxu", true, "C:\\oxu.log", "c:\\oxu", ""},
    {"\t/log=setup.log\t/S", true, "setup.log", "", ""},
    {"/S \"/LOG=C:\\My Logs\\oxu.log\"", true, "C:\\My Logs\\oxu.log", "", ""},
    {"/S /LOG=\"C:\\My Logs\\oxu.log\"", true, "C:\\My Logs\\oxu.log", "", ""},
    {"/S /ALLUSERS", true, "", "", "", true},
    {"/allusers /LOG=a.log /s /D=C:\\OXU", true, "a.log", "C:\\OXU", "", true},
    // Not understood.
    {"/X", false, "", "", "Unknown switch: /X"},
    {"/S /silent", true, "", "", "Unknown switch: /silent"},
    {"S", false, "", "", "Unknown switch: S"},
    {"/S /S", true, "", "", "/S is given twice"},
    {"/S /ALLUSERS /AllUsers", true, "", "", "/ALLUSERS is given twice", true},
    // The wizard's links go to its user's Start menu, where that user picks them.
    {"/ALLUSERS", false, "", "", "/ALLUSERS goes with /S only", true},
    {"/ALLUSERS /D=C:\\OXU", false, "", "C:\\OXU", "/ALLUSERS goes with /S only", true},
    {"/D=C:\\OXU /ALLUSERS", false, "", "C:\\OXU /ALLUSERS", "/D= must be the last switch"},
    {"/S /ALLUSER", true, "", "", "Unknown switch: /ALLUSER"},
    {"/LOG=a.log /LOG=b.log", false, "b.log", "", "/LOG= is given twice"},
    {"/LOG= /S", true, "", "", "/LOG= needs a file"},
    {"/D=", false, "", "", "/D= needs a folder"},
    {"/S /D=  ", true, "", "", "/D= needs a folder"},
    {"/D=C:\\OXU /S", true, "", "C:\\OXU /S", "/D= must be the last switch"},
    {"/D=C:\\OXU /LOG=x.log", false, "", "C:\\OXU /LOG=x.log", "/D= must be the last switch"},
    {"/D=C:\\a /D=C:\\b", false, "", "C:\\a /D=C:\\b", "/D= must be the last switch"},
    {"/D=OXU", false, "", "OXU", "drive letter"},
    {"/D=\\\\server\\share\\OXU", false, "", "\\\\server\\share\\OXU", "drive letter"},
    {"/S /D=C:OXU", true, "", "C:OXU", "drive letter"},
    {"/D=C:\\a\"b", false, "", "C:\\a\"b", "without quotes"},
    // A quote that is not closed swallows the rest of the line; a /S anywhere on it keeps the refusal silent.
    {"/LOG=\"C:\\x.log /S", true, "", "", "quote is not closed"},
    {"/LOG=\"C:\\x.log /s\t/D=C:\\OXU", true, "", "", "quote is not closed"},
    {"/S \"/LOG=C:\\My Logs\\oxu.log", true, "", "", "quote is not closed"},
    {"\"/LOG=C:\\My Logs\\oxu.log", false, "", "", "quote is not closed"},
    {"/LOG=\"C:\\x.log /Silent", false, "", "", "quote is not closed"},
    {"/LOG=C:\\x.log\"/S", true, "", "", "quote is not closed"},
    {"/D=C:\\OXU\" /S", true, "", "C:\\OXU\" /S", "without quotes"},
    // Any letter, taken as it stands: a fullwidth quotation mark (U+FF02) is no quote.
    {"/S /D=C:\\Jeux\\Ωmega\\游戏 OXU", true, "", "C:\\Jeux\\Ωmega\\游戏 OXU", ""},
    {"\"/LOG=C:\\logs\\a＂ ＂b.log\" /S /D=C:\\Quoted\\OXU", true, "C:\\logs\\a＂ ＂b.log", "C:\\Quoted\\OXU", ""},
    {"\"/LOG=C:\\logs\\a＂ /S ＂.log\" /D=C:\\Quoted\\OXU", false, "C:\\logs\\a＂ /S ＂.log", "C:\\Quoted\\OXU", ""},
    // Any refused line that holds /S as a word, also between quotes or glued to one, is silent;
    // an understood line takes a /S inside a quoted name for part of the name.
    {"x\"/S\"", true, "", "", "Unknown switch: x/S"},
    {"/D=\"C:\\OXU\"/S", true, "", "\"C:\\OXU\"/S", "without quotes"},
    {"\"/S\"x", true, "", "", "Unknown switch: /Sx"},
    {"x/S", false, "", "", "Unknown switch: x/S"},
    {"/LOG=\"C:\\a /S\"", false, "C:\\a /S", "", ""},
    // An unpaired surrogate (U+D800, U+DC00) in the form the Windows entry gives it: never a name.
    {"/S /D=C:\\Sur\\A\xED\xA0\x80" "B", true, "", "C:\\Sur\\A\xED\xA0\x80" "B", "not text"},
    {"/D=C:\\Sur\\A\xED\xB0\x80" "B", false, "", "C:\\Sur\\A\xED\xB0\x80" "B", "not text"},
    {"/LOG=C:\\a\xED\xA0\x80.log \"/S\"", true, "C:\\a\xED\xA0\x80.log", "", "not text"},
    // The language: any tag of a language the program speaks, before /D=.
    {"/LANG=de /S /D=C:\\OXU", true, "", "C:\\OXU", ""},
    {"/S /lang=pt_br", true, "", "", ""},
    {"/LANG=", false, "", "", "/LANG= needs a language"},
    {"/S /LANG=xx", true, "", "", "/LANG= names no language of this program: xx"},
    {"/LANG=de-DE-x-private", false, "", "", "names no language"},
    {"/LANG=de /LANG=ja", false, "", "", "/LANG= is given twice"},
    {"/D=C:\\OXU /LANG=de", false, "", "C:\\OXU /LANG=de", "/D= must be the last switch"},
};

TEST(CommandLine, ReadsTheSwitchesAndNamesWhatItDoesNotUnderstand) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.line);
        const CommandLine parsed = ParseCommandLine(c.line);
        EXPECT_EQ(parsed.silent, c.silent);
        EXPECT_EQ(parsed.allUsers, c.allUsers);
        EXPECT_EQ(parsed.logFile, c.logFile);
        EXPECT_EQ(parsed.installDir, c.installDir);
        const std::string error = parsed.error ? parsed.error->text : "";
        if (*c.error == '\0')
            EXPECT_EQ(error, "");
        else
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(CommandLine, LangNamesTheLanguageAsItsTagChoosesIt) {
    const std::pair<const char*, std::optional<texts::Language>> cases[] = {
        {"", std::nullopt},
        {"/LANG=de", texts::Language::kGerman},
        {"/LANG=DE-ch", texts::Language::kGerman},
        {"/LANG=pt-PT", texts::Language::kPortugueseBrazil},
        {"/LANG=zh-TW", texts::Language::kChineseTraditional},
        {"/LANG=en-GB", texts::Language::kEnglish},
    };
    for (const auto& [line, language] : cases) EXPECT_EQ(ParseCommandLine(line).language, language) << line;
}

}  // namespace
}  // namespace oxu
