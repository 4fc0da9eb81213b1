// The twenty translations as the build packs them: complete, and faithful to
// English in everything that is not words.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <utility>
#include <vector>

#include "texts/Translation.h"

namespace oxu::texts {
namespace {

std::vector<std::uint8_t> ReadPack() {
    std::ifstream in(OXU_TRANSLATIONS_PACK, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Every language but English, unpacked once.
const std::vector<Translation>& Translations() {
    static const std::vector<Translation> translations = [] {
        const std::vector<std::uint8_t> pack = ReadPack();
        std::vector<Translation> all;
        for (std::size_t i = 1; i < kLanguageCount; ++i)
            if (std::optional<Translation> one = Translation::Unpack(pack, static_cast<Language>(i)))
                all.push_back(std::move(*one));
        return all;
    }();
    return translations;
}

std::string Where(const Translation& translation, std::size_t text) {
    return std::string(Info(translation.language()).tag) + " " + kTextNames[text];
}

// The parts of a text that stay as they are in every language, in order
// ("%1", a line break), or counted (the product's name, switches, paths and
// the names that the programs write in English).
std::vector<std::string> PlaceholdersAndLineBreaks(std::string_view text) {
    std::vector<std::string> found;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '%' && at + 1 < text.size() && text[at + 1] >= '1' && text[at + 1] <= '9')
            found.emplace_back(text.substr(at++, 2));
        else if (text.substr(at, 2) == "\r\n")
            found.emplace_back(text.substr(at++, 2));
        else if (text[at] == '\r' || text[at] == '\n')
            found.emplace_back(1, text[at]);
    }
    return found;
}
std::vector<std::string> Sorted(std::vector<std::string> items) {
    std::sort(items.begin(), items.end());
    return items;
}

constexpr const char* kKeptAsTheyAre[] = {
    "OXU", "oxu-setup.exe", "[/S]", "/S", "/ALLUSERS", "/LOG=", "/D=", "/LANG=", "C:\\Apps\\OXU", "C:\\Program Files\\OXU\\",
    "\"Uninstall OXU\"", "\".\"", "\"..\"", "\\",
};
std::size_t Count(std::string_view text, std::string_view part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

TEST(Translations, EveryLanguageHoldsEveryText) {
    ASSERT_EQ(Translations().size(), kLanguageCount - 1);
    for (const Translation& translation : Translations())
        for (std::size_t i = 0; i < kTextCount; ++i)
            EXPECT_FALSE(translation.Text(static_cast<TextId>(i)).empty()) << Where(translation, i);
}

TEST(Translations, PlaceholdersAndLineBreaksMatchEnglish) {
    for (const Translation& translation : Translations())
        for (std::size_t i = 0; i < kTextCount; ++i) {
            const auto english = PlaceholdersAndLineBreaks(kEnglishTexts[i]);
            const auto translated = PlaceholdersAndLineBreaks(translation.Text(static_cast<TextId>(i)));
            // The values may come in another order; the lines may not.
            EXPECT_EQ(Sorted(translated), Sorted(english)) << Where(translation, i);
            std::vector<std::string> breaks;
            std::copy_if(translated.begin(), translated.end(), std::back_inserter(breaks),
                         [](const std::string& part) { return part[0] != '%'; });
            std::vector<std::string> englishBreaks;
            std::copy_if(english.begin(), english.end(), std::back_inserter(englishBreaks),
                         [](const std::string& part) { return part[0] != '%'; });
            EXPECT_EQ(breaks, englishBreaks) << Where(translation, i);
        }
}

TEST(Translations, NamesSwitchesAndPathsStayAsTheyAre) {
    for (const Translation& translation : Translations())
        for (std::size_t i = 0; i < kTextCount; ++i)
            for (const char* kept : kKeptAsTheyAre)
                EXPECT_EQ(Count(translation.Text(static_cast<TextId>(i)), kept), Count(kEnglishTexts[i], kept))
                    << Where(translation, i) << ": " << kept;
}

// A text that equals English's is a text that was forgotten, unless the
// language writes it so too.
TEST(Translations, NothingIsLeftInEnglishByMistake) {
    const std::set<std::pair<Language, TextId>> kSameAsEnglish = {
        {Language::kGerman, TextId::kRegistrySetDataFailed},  // English shows it in German
        {Language::kFrench, TextId::kTotalBar},
        {Language::kSpanish, TextId::kTotalBar},
        {Language::kPortugueseBrazil, TextId::kTotalBar},
        {Language::kItalian, TextId::kFileBar},
        {Language::kSpanish, TextId::kDecompressionError},  // "error" is Spanish too
    };
    const std::set<Language> kButtonIsOk = {
        Language::kGerman, Language::kFrench, Language::kItalian,   Language::kPortugueseBrazil, Language::kDutch,
        Language::kPolish, Language::kCzech,  Language::kHungarian, Language::kGreek,            Language::kSwedish,
        Language::kJapanese,
    };
    for (const Translation& translation : Translations())
        for (std::size_t i = 0; i < kTextCount; ++i) {
            const auto id = static_cast<TextId>(i);
            const bool deliberate = kSameAsEnglish.contains({translation.language(), id}) ||
                                    (id == TextId::kOkButton && kButtonIsOk.contains(translation.language()));
            EXPECT_EQ(translation.Text(id) == kEnglishTexts[i], deliberate) << Where(translation, i);
        }
}

// "then click "Install" again" must name the button as that language captions it.
TEST(Translations, MessagesNameTheButtonsAsTheyAreCaptioned) {
    const std::pair<TextId, TextId> kNamingAButton[] = {
        {TextId::kFileInUse, TextId::kInstallButton},
        {TextId::kFileReadOnly, TextId::kInstallButton},
        {TextId::kLinkFolderLabel, TextId::kOkButton},
    };
    for (const Translation& translation : Translations())
        for (const auto& [message, button] : kNamingAButton)
            EXPECT_NE(translation.Text(message).find(translation.Text(button)), std::string_view::npos)
                << Where(translation, IndexOf(message)) << " does not name " << translation.Text(button);
}

TEST(English, ShowsTheTextsAsTheProgramsAlwaysHave) {
    const Translation english;
    EXPECT_EQ(english.Text(TextId::kInstallToLabel), "Install to :");
    EXPECT_EQ(english.Text(TextId::kChooseDirectoryCaption), "Choose a Directory");
    EXPECT_EQ(english.Format(TextId::kNotEnoughSpaceQuestion, {"11000000"}),
              "I need at least 11000000 Bytes free disk space.\rCancel installation?");
    EXPECT_EQ(english.Format(TextId::kRegistrySetDataFailed, {"DisplayName"}),
              "Konnte Daten f\u00FCr 'DisplayName' nicht setzen");
    EXPECT_EQ(english.Format(TextId::kInstallHeading, {"1.8.2"}), "Install OXU - Version 1.8.2");
}

}  // namespace
}  // namespace oxu::texts
