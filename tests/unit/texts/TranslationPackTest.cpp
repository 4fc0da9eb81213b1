// The pack of translations, written as the build writes it and read as the
// programs read it, whole or damaged; and the filling of a text's values.
#include <gtest/gtest.h>

#include "platform/memory/MemoryResources.h"
#include "texts/Translation.h"
#include "texts/TranslationPack.h"
#include "texts/UninstallerTexts.h"
#include "tools/Deflate.h"
#include "tools/TranslationPackWriter.h"

namespace oxu::texts {
namespace {

// Makes every text tell its language and number, such as "de7" or "ja7", so a text from the wrong
// language or place shows up in a comparison.
tools::TranslatedTexts Numbered(const std::string& prefix) {
    tools::TranslatedTexts texts;
    for (std::size_t i = 0; i < kTextCount; ++i) texts[i] = prefix + std::to_string(i);
    return texts;
}

class PackTest : public testing::Test {
protected:
    // Has to be declared before pack_, whose initialiser reads it.
    const std::vector<tools::LanguageTexts> languages_{{Language::kGerman, Numbered("de")},
                                                      {Language::kJapanese, Numbered("ja")}};
    const std::vector<std::uint8_t> pack_ =
        tools::PackTranslations(languages_, kInstallerTexts, tools::Streams::kOnePerLanguage);
};

TEST_F(PackTest, EachLanguageReadsBackItsOwnTexts) {
    for (const auto& [language, texts] : languages_) {
        const std::optional<Translation> read = Translation::Unpack(pack_, language);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->language(), language);
        // The range runs from first up to but not including end.
        for (std::size_t i = kInstallerTexts.first; i < kInstallerTexts.end; ++i)
            EXPECT_EQ(read->Text(static_cast<TextId>(i)), texts[i]);
        // The uninstaller's texts are in its own pack: English stands for them.
        EXPECT_EQ(read->Text(TextId::kRemoveQuestion), English(TextId::kRemoveQuestion));
    }
    // A language that the pack lacks gives no result here. Falling back to English is left to the
    // caller, as LoadTranslation does below.
    EXPECT_FALSE(Translation::Unpack(pack_, Language::kFrench));
}

TEST_F(PackTest, ADamagedPackGivesNoTranslation) {
    // Japanese is asked for because its stream is the last in the pack: every cut, even of one
    // byte, damages it.
    for (std::size_t size = 0; size < pack_.size(); ++size)
        EXPECT_FALSE(Translation::Unpack(std::span(pack_).first(size), Language::kJapanese)) << "cut at " << size;
    std::vector<std::uint8_t> flipped = pack_;
    flipped.back() ^= 0x40;  // the last stream's checksum
    EXPECT_FALSE(Translation::Unpack(flipped, Language::kJapanese));
}

// A pack written for another list of texts, as an older or newer build would write it.
TEST(Pack, AStreamOfAnotherNumberOfTextsIsRefused) {
    for (const std::size_t count : {kInstallerTexts.size() - 1, kInstallerTexts.size() + 1}) {
        // A zero byte ends each text, so count zero bytes are count empty texts, one fewer or one
        // more than the list expects.
        const std::vector<std::uint8_t> block(count, 0);  // every text empty
        const std::vector<std::uint8_t> stream = tools::CompressLevel9(block);
        // A pack with one entry: the number of entries, the language, then the packed and the
        // unpacked size with the low byte first. The high bytes are written as 0, so both sizes
        // have to stay below 256.
        std::vector<std::uint8_t> pack{1, static_cast<std::uint8_t>(Language::kGerman),
                                       static_cast<std::uint8_t>(stream.size()), 0,
                                       static_cast<std::uint8_t>(block.size()), 0};
        pack.insert(pack.end(), stream.begin(), stream.end());
        // Finding the entry looks at the sizes and not at the texts, so it succeeds. The wrong
        // number of texts is noticed when the stream is unpacked.
        ASSERT_TRUE(FindTranslation(pack, Language::kGerman)) << count;
        EXPECT_FALSE(Translation::Unpack(pack, Language::kGerman)) << count;
        // The same entry as if it shared the stream of an entry before it, which there is not.
        pack[2] = 0;
        EXPECT_FALSE(FindTranslation(pack, Language::kGerman)) << count;
    }
}

TEST_F(PackTest, TheProgramShowsEnglishWhenItsTranslationIsMissingOrDamaged) {
    MemoryResources resources;
    // No resource has been stored yet. Later the pack is there but lacks French, and at last it is
    // cut by one byte, which hits the Japanese stream. All three must end in English.
    EXPECT_EQ(LoadTranslation(resources, Language::kGerman).language(), Language::kEnglish);
    resources.PutResource(kTranslationsResourceType, kInstallerTranslationsId, pack_);
    EXPECT_EQ(LoadTranslation(resources, Language::kGerman).Text(TextId::kOkButton),
              "de" + std::to_string(IndexOf(TextId::kOkButton)));
    EXPECT_EQ(LoadTranslation(resources, Language::kFrench).Text(TextId::kOkButton), "OK");
    resources.PutResource(kTranslationsResourceType, kInstallerTranslationsId, {pack_.begin(), pack_.end() - 1});
    EXPECT_EQ(LoadTranslation(resources, Language::kJapanese).Text(TextId::kCancelButton), "Cancel");
}

// The uninstaller's own pack, one stream for all its languages, read without the heap.
TEST_F(PackTest, TheUninstallerReadsItsOwnTextsAndElseEnglish) {
    // All languages share one stream here, and the last argument limits how many bytes the texts
    // of a single language may take.
    const std::vector<std::uint8_t> pack =
        tools::PackTranslations(languages_, kUninstallerTexts, tools::Streams::kOneForAll, kUninstallerTextBytes);
    for (const auto& [language, texts] : languages_) {
        // Construction has no failure result. The language() of the object tells whether the texts
        // were found or English took their place.
        const UninstallerTexts read(pack, language);
        EXPECT_EQ(read.language(), language);
        for (std::size_t i = kUninstallerTexts.first; i < kUninstallerTexts.end; ++i)
            EXPECT_EQ(read.Text(static_cast<TextId>(i)), texts[i]);
        EXPECT_STREQ(read.Text(TextId::kOkButton), "") << "not one of the uninstaller's texts";
    }

    // English is not in the pack, so its texts come from the built-in table.
    EXPECT_STREQ(UninstallerTexts(pack, Language::kEnglish).Text(TextId::kRemoveQuestion),
                 English(TextId::kRemoveQuestion));
    EXPECT_EQ(UninstallerTexts(pack, Language::kFrench).language(), Language::kEnglish);
    EXPECT_EQ(UninstallerTexts(pack_, Language::kGerman).language(), Language::kEnglish) << "the installer's pack";
    // With one stream for all languages, any cut leaves none of them readable, whichever is asked
    // for.
    for (std::size_t size = 0; size < pack.size(); ++size)
        EXPECT_EQ(UninstallerTexts(std::span(pack).first(size), Language::kJapanese).language(), Language::kEnglish)
            << "cut at " << size;
}

TEST(Pack, ALanguageLongerThanTheUninstallersRoomIsRefused) {
    tools::TranslatedTexts texts = Numbered("sv");
    // This text alone has as many bytes as the room allows, so its terminator and the other texts
    // push the language over the limit.
    texts[IndexOf(TextId::kRemoveQuestion)] = std::string(kUninstallerTextBytes, 'x');
    const std::vector<tools::LanguageTexts> swedish{{Language::kSwedish, texts}};
    EXPECT_THROW(tools::PackTranslations(swedish, kUninstallerTexts, tools::Streams::kOneForAll, kUninstallerTextBytes),
                 std::runtime_error);
    // The same texts fit the installer's pack, which leaves the long question out and is given no
    // limit.
    EXPECT_NO_THROW(tools::PackTranslations(swedish, kInstallerTexts, tools::Streams::kOnePerLanguage));
}

TEST(Format, FillsNumberedValuesInAnyOrder) {
    // A percent sign counts as a placeholder when a digit from 1 to 9 follows, so "100%", "%0" and
    // a lone "%" stay as written. A number without a value, such as %3 with two values given, is
    // replaced by nothing.
    const struct {
        const char* pattern;
        std::string expected;
    } kCases[] = {
        {"%1 (%2)", "a (b)"},
        {"%2 vor %1", "b vor a"},
        {"%1%1", "aa"},
        {"100% %0 %", "100% %0 %"},
        {"%3 is not given", " is not given"},
    };
    for (const auto& c : kCases) EXPECT_EQ(Format(c.pattern, {"a", "b"}), c.expected) << c.pattern;
}

}  // namespace
}  // namespace oxu::texts
