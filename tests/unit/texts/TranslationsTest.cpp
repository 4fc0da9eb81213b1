// The twenty translations as they are written: complete, and faithful to
// English in everything that is not words.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <utility>
#include <vector>

#include "texts/Languages.h"
#include "texts/TextId.h"
#include "texts/Translation.h"
#include "tools/TranslationFile.h"

namespace oxu::texts {
namespace {

// A language's texts as its file holds them: the uninstaller's too, which
// the installer's pack leaves out.
class WrittenTranslation {
public:
    WrittenTranslation(Language language, tools::TranslatedTexts texts) : language_(language), texts_(std::move(texts)) {}
    Language language() const { return language_; }
    // Returns a view into texts_, valid as long as this object lives. There is no fallback to
    // English, so a missing text would show as empty and not be hidden.
    std::string_view Text(TextId id) const { return texts_[IndexOf(id)]; }

private:
    Language language_;
    tools::TranslatedTexts texts_;
};

// Every language but English, read once.
const std::vector<WrittenTranslation>& Translations() {
    // Filled on the first call and kept until the program ends, so the views and references that
    // the tests take from it stay valid.
    static const std::vector<WrittenTranslation> translations = [] {
        std::vector<WrittenTranslation> all;
        // Index 0 is English, which is compiled in and has no file.
        for (std::size_t i = 1; i < kLanguageCount; ++i) {
            const auto language = static_cast<Language>(i);
            const std::string file = std::string(OXU_TRANSLATIONS_FOLDER "/") + Info(language).tag + ".txt";
            // Binary mode hands the line ends to the reader as they are in the file. A file that
            // cannot be opened reads as empty, and the reader then refuses it because its texts
            // are missing.
            std::ifstream in(file, std::ios::binary);
            all.emplace_back(language, tools::ReadTranslation(std::string(std::istreambuf_iterator<char>(in), {}), file));
        }
        return all;
    }();
    return translations;
}

std::string Where(const WrittenTranslation& translation, std::size_t text) {
    return std::string(Info(translation.language()).tag) + " " + kTextNames[text];
}

// The parts of a text that stay as they are in every language, in order
// ("%1", a line break), or counted (the product's name, switches, paths and
// the names that the programs write in English).
std::vector<std::string> PlaceholdersAndLineBreaks(std::string_view text) {
    std::vector<std::string> found;
    for (std::size_t at = 0; at < text.size(); ++at) {
        // Each two-character part advances at once here and once more in the loop, so "\r\n" is
        // taken as one break and not as two. "%1 of %2\r\nOK\r" gives "%1", "%2", "\r\n" and "\r".
        // A percent sign without a digit from 1 to 9 after it is ordinary text.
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

// Entries may overlap: "/S" is also found inside "[/S]", and "OXU" inside the paths. That does no
// harm, because the English text is counted in the same way.
constexpr const char* kKeptAsTheyAre[] = {
    "OXU", "oxu-setup.exe", "[/S]", "/S", "/ALLUSERS", "/LOG=", "/D=", "/LANG=", "C:\\Apps\\OXU", "C:\\Program Files\\OXU\\",
    "\"Uninstall OXU\"", "\".\"", "\"..\"", "\\",
};
std::size_t Count(std::string_view text, std::string_view part) {
    std::size_t count = 0;
    // Continues behind each match, so matches do not overlap. The part must not be empty, or the
    // search would stay in one place for ever.
    for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

TEST(Translations, EveryLanguageHoldsEveryText) {
    // Guards the loop below, which would pass without checking anything if the list were empty.
    ASSERT_EQ(Translations().size(), kLanguageCount - 1);
    for (const WrittenTranslation& translation : Translations())
        for (std::size_t i = 0; i < kTextCount; ++i)
            EXPECT_FALSE(translation.Text(static_cast<TextId>(i)).empty()) << Where(translation, i);
}

TEST(Translations, PlaceholdersAndLineBreaksMatchEnglish) {
    for (const WrittenTranslation& translation : Translations())
        for (std::size_t i = 0; i < kTextCount; ++i) {
            const auto english = PlaceholdersAndLineBreaks(kEnglishTexts[i]);
            const auto translated = PlaceholdersAndLineBreaks(translation.Text(static_cast<TextId>(i)));
            // The values may come in another order; the lines may not.
            EXPECT_EQ(Sorted(translated), Sorted(english)) << Where(translation, i);
            std::vector<std::string> breaks;
            // Keeps the breaks in their order by dropping the parts that start with a percent
            // sign. A lone "\r" and a "\r\n" that changed places pass the sorted comparison above
            // and fail this one. No part is empty, so part[0] exists.
            std::copy_if(translated.begin(), translated.end(), std::back_inserter(breaks),
                         [](const std::string& part) { return part[0] != '%'; });
            std::vector<std::string> englishBreaks;
            std::copy_if(english.begin(), english.end(), std::back_inserter(englishBreaks),
                         [](const std::string& part) { return part[0] != '%'; });
            EXPECT_EQ(breaks, englishBreaks) << Where(translation, i);
        }
}

// Compares counts and not mere presence, so a text that names a switch twice in English must name
// it twice in the translation too.
TEST(Translations, NamesSwitchesAndPathsStayAsTheyAre) {
    for (const WrittenTranslation& translation : Translations())
        for (std::size_t i = 0; i < kTextCount; ++i)
            for (const char* kept : kKeptAsTheyAre)
                EXPECT_EQ(Count(translation.Text(static_cast<TextId>(i)), kept), Count(kEnglishTexts[i], kept))
                    << Where(translation, i) << ": " << kept;
}

// A text that equals English's is a text that was forgotten, unless the
// language writes it so too.
TEST(Translations, NothingIsLeftInEnglishByMistake) {
    // Pairs of language and text that are meant to equal English. The button text has its own list
    // below, since many languages share "OK".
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
    for (const WrittenTranslation& translation : Translations())
        for (std::size_t i = 0; i < kTextCount; ++i) {
            const auto id = static_cast<TextId>(i);
            const bool deliberate = kSameAsEnglish.contains({translation.language(), id}) ||
                                    (id == TextId::kOkButton && kButtonIsOk.contains(translation.language()));
            // Works both ways: an unlisted text equal to English fails, and so does a listed one
            // that differs from it. Whoever changes such a translation has to update the lists as
            // well.
            EXPECT_EQ(translation.Text(id) == kEnglishTexts[i], deliberate) << Where(translation, i);
        }
}

// "then click "Install" again" must name the button as that language captions it.
TEST(Translations, MessagesNameTheButtonsAsTheyAreCaptioned) {
    // Each pair is a message and the button it mentions. The caption must appear in the message
    // letter for letter, so renaming a button in one language means changing these messages with
    // it.
    const std::pair<TextId, TextId> kNamingAButton[] = {
        {TextId::kFileInUse, TextId::kInstallButton},
        {TextId::kFileReadOnly, TextId::kInstallButton},
        {TextId::kFolderWherePayloadFile, TextId::kInstallButton},
        {TextId::kLinkFolderLabel, TextId::kOkButton},
    };
    for (const WrittenTranslation& translation : Translations())
        for (const auto& [message, button] : kNamingAButton)
            EXPECT_NE(translation.Text(message).find(translation.Text(button)), std::string_view::npos)
                << Where(translation, IndexOf(message)) << " does not name " << translation.Text(button);
}

TEST(English, ShowsTheTextsAsTheProgramsAlwaysHave) {
    // Built without a pack, so it holds the compiled-in English texts.
    const Translation english;
    EXPECT_EQ(english.Text(TextId::kInstallToLabel), "Install to :");
    EXPECT_EQ(english.Text(TextId::kChooseDirectoryCaption), "Choose a Directory");
    // The line break is a lone carriage return and has to stay one, not become "\r\n".
    EXPECT_EQ(english.Format(TextId::kNotEnoughSpaceQuestion, {"11000000"}),
              "I need at least 11000000 Bytes free disk space.\rCancel installation?");
    EXPECT_EQ(english.Format(TextId::kRegistrySetDataFailed, {"DisplayName"}),
              "Konnte Daten f\u00FCr 'DisplayName' nicht setzen");
    EXPECT_EQ(english.Format(TextId::kInstallHeading, {"1.8.2"}), "Install OXU - Version 1.8.2");
}

}  // namespace
}  // namespace oxu::texts
