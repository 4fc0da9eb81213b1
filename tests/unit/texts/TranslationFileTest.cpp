// Reading a translator's file: what it holds, and the mistakes that stop the build.
#include <gtest/gtest.h>

#include <stdexcept>

#include "tools/TranslationFile.h"

namespace oxu::tools {
namespace {

using texts::IndexOf;
using texts::kTextCount;
using texts::kTextNames;
using texts::TextId;

// A file that gives every text as "t" followed by its number.
std::string CompleteFile() {
    // The comment and the blank line are to be skipped by the reader but still count as lines, so
    // text i stands on line i + 3.
    std::string file = "# a comment\n\n";
    for (std::size_t i = 0; i < kTextCount; ++i) file += std::string(kTextNames[i]) + "=t" + std::to_string(i) + "\n";
    return file;
}

// Changes the first occurrence. If from is not in the file, find returns npos and replace throws,
// so a test cannot go on with an unchanged file by accident.
std::string Replaced(std::string file, const std::string& from, const std::string& to) {
    return file.replace(file.find(from), from.size(), to);
}

TEST(ReadTranslation, TakesEachTextByItsNameWithItsEscapes) {
    // The value contains a second equals sign, which must stay in the text: the first one alone
    // separates name and value. The doubled backslash becomes a single one, and %1 passes through
    // unchanged.
    std::string file = Replaced(CompleteFile(), "Usage=t" + std::to_string(IndexOf(TextId::kUsage)),
                                "Usage=a\\r\\nb=c \\\\ %1");
    file = Replaced(file, "\nOkButton=", "\r\nOkButton=");  // a line of a file saved with CRLF
    const TranslatedTexts texts = ReadTranslation(file, "xx.txt");
    EXPECT_EQ(texts[IndexOf(TextId::kUsage)], "a\r\nb=c \\ %1");
    EXPECT_EQ(texts[IndexOf(TextId::kOkButton)], "t" + std::to_string(IndexOf(TextId::kOkButton)));
    EXPECT_EQ(texts[kTextCount - 1], "t" + std::to_string(kTextCount - 1));
}

TEST(ReadTranslation, RefusesAFileThatTheProgramCouldNotShowAsMeant) {
    const std::string ok = "OkButton=t" + std::to_string(IndexOf(TextId::kOkButton));
    // The two opening lines and kTextCount texts come first, so a line added at the end has the
    // number kTextCount + 3. Names are matched with their case, which makes OKButton an unknown
    // name.
    const struct {
        std::string file;
        std::string says;
    } kCases[] = {
        {Replaced(CompleteFile(), ok + "\n", ""), "OkButton is missing"},
        {CompleteFile() + ok + "\n", ":" + std::to_string(kTextCount + 3) + ": OkButton is given twice"},
        {CompleteFile() + "OKButton=OK\n", "no text is named OKButton"},
        {CompleteFile() + "OkButton OK\n", "no \"=\""},
        {Replaced(CompleteFile(), ok, "OkButton=\\t"), "a backslash stands for"},
        {Replaced(CompleteFile(), ok, "OkButton=a\\"), "a backslash stands for"},
        {Replaced(CompleteFile(), ok, "OkButton="), "the text is empty"},
    };
    for (const auto& c : kCases) {
        try {
            ReadTranslation(c.file, "xx.txt");
            // Reached when the reader took the file without throwing.
            ADD_FAILURE() << "accepted, expected: " << c.says;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos) << error.what();
            // A search from the back limited to position 0 asks whether the message starts with
            // the file's name.
            EXPECT_EQ(std::string(error.what()).rfind("xx.txt", 0), 0u) << error.what();
        }
    }
}

}  // namespace
}  // namespace oxu::tools
