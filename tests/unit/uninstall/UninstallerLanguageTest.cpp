// The uninstaller speaks the language of the user who removes OXU, from the
// pack that the build puts into it; the details of a command line typed by
// hand stay English, as its file has no room for more.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tests/unit/uninstall/InstalledMachine.h"
#include "tools/TranslationFile.h"

namespace oxu::uninstall {
namespace {

using texts::Language;
using texts::TextId;

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    return {std::istreambuf_iterator<char>(in), {}};
}

class UninstallerLanguageTest : public ::testing::Test, public InstalledMachine {
protected:
    static tools::TranslatedTexts Translation(Language language) {
        const std::string file = std::string(OXU_TRANSLATIONS_FOLDER "/") + texts::Info(language).tag + ".txt";
        return tools::ReadTranslation(ReadWhole(file), file);
    }
    const std::string packBytes_ = ReadWhole(OXU_UNINSTALLER_TRANSLATIONS_PACK);
    const std::span<const std::uint8_t> pack_{reinterpret_cast<const std::uint8_t*>(packBytes_.data()),
                                              packBytes_.size()};
};

TEST_F(UninstallerLanguageTest, ThePackHoldsEveryLanguageAsItsTranslatorWroteIt) {
    for (std::size_t i = 1; i < texts::kLanguageCount; ++i) {
        const auto language = static_cast<Language>(i);
        const tools::TranslatedTexts expected = Translation(language);
        const texts::UninstallerTexts unpacked(pack_, language);
        ASSERT_EQ(unpacked.language(), language) << texts::Info(language).tag;
        for (std::size_t id = texts::kUninstallerTexts.first; id < texts::kUninstallerTexts.end; ++id)
            EXPECT_EQ(unpacked.Text(static_cast<TextId>(id)), expected[id])
                << texts::Info(language).tag << " " << texts::kTextNames[id];
    }
}

TEST_F(UninstallerLanguageTest, ARemovalAsksAndTellsInJapanese) {
    const tools::TranslatedTexts japanese = Translation(Language::kJapanese);
    userTexts = texts::UninstallerTexts(pack_, Language::kJapanese);
    const std::string command = Install(kInstallDir, "Programs\\OXU\\");

    EXPECT_EQ(Uninstall(command), kAllRemoved);
    EXPECT_EQ(memory.questions(), std::vector<std::string>{japanese[IndexOf(TextId::kRemoveQuestion)]});
    EXPECT_EQ(memory.messages(), std::vector<std::string>{japanese[IndexOf(TextId::kRemoved)]});
}

// Started without its folders, by a double-click, it says so in Arabic; the
// details of a command line typed by hand stay English.
TEST_F(UninstallerLanguageTest, ABadCommandLineIsToldInArabic) {
    const tools::TranslatedTexts arabic = Translation(Language::kArabic);
    userTexts = texts::UninstallerTexts(pack_, Language::kArabic);
    const struct {
        const char* commandLine;
        std::string detail;
    } kCases[] = {
        {"\"C:\\OXU\\UninstOXU.exe\"", arabic[IndexOf(TextId::kUninstallNoFolders)]},
        {"u.exe \"C:\\OXU\\\"", English(TextId::kUninstallOneFolder)},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(RejectCommandLine(ParseCommandLine(c.commandLine), memory, userTexts), kBadArguments);
        EXPECT_EQ(memory.messages().back(), texts::Format(arabic[IndexOf(TextId::kNothingRemoved)], {c.detail}))
            << c.commandLine;
    }
}

}  // namespace
}  // namespace oxu::uninstall
