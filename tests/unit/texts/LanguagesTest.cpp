// Which translation a user gets: from the UI language, as Windows picks
// resources, or from a /LANG= tag.
#include <gtest/gtest.h>

#include "platform/memory/MemoryUiLanguage.h"
#include "texts/Languages.h"

namespace oxu::texts {
namespace {

// Goes through the table by index, so a new translation is covered without touching this test. It
// fails if two entries share a language identifier or if an entry sits at another language's
// index.
TEST(ChooseLanguage, EachTranslationIsChosenByTheLanguageItIsWrittenFor) {
    for (std::size_t i = 0; i < kLanguageCount; ++i) {
        const LanguageInfo& info = Info(static_cast<Language>(i));
        EXPECT_EQ(ChooseLanguage(info.langId), info.language) << info.tag;
    }
}

TEST(ChooseLanguage, AnotherCountryFallsBackToItsLanguageThenToEnglish) {
    // The low ten bits of a Windows language identifier name the language and the upper six the
    // country or variant. 0x0C07 splits into language 0x07, German, and variant 3, Austria. No
    // translation has exactly that identifier, so the language part decides, and English stands in
    // when that is unknown too.
    const struct {
        LangId uiLanguage;
        Language expected;
        const char* why;
    } kCases[] = {
        {0x0C07, Language::kGerman, "German of Austria"},
        {0x0807, Language::kGerman, "German of Switzerland"},
        {0x080C, Language::kFrench, "French of Belgium"},
        {0x040A, Language::kSpanish, "Spanish, traditional sort"},
        {0x080A, Language::kSpanish, "Spanish of Mexico"},
        {0x0816, Language::kPortugueseBrazil, "Portuguese of Portugal"},
        {0x081D, Language::kSwedish, "Swedish of Finland"},
        {0x0C01, Language::kArabic, "Arabic of Egypt"},
        {0x0007, Language::kGerman, "neutral German"},
        {0x0809, Language::kEnglish, "English of the United Kingdom"},
        {0x040B, Language::kEnglish, "Finnish: no translation"},
        {0x0000, Language::kEnglish, "no language"},
        {0xFFFF, Language::kEnglish, "no language Windows knows"},
    };
    for (const auto& c : kCases) EXPECT_EQ(ChooseLanguage(c.uiLanguage), c.expected) << c.why;
}

TEST(ChooseLanguage, ChineseFollowsTheScriptOfItsCountry) {
    // All of these share language 0x04, so the low ten bits alone cannot choose between the two
    // scripts. The variant has to be looked at: 0x0C04 has variant 3 and is Traditional, 0x1004
    // has variant 4 and is Simplified.
    const struct {
        LangId uiLanguage;
        Language expected;
    } kCases[] = {
        {0x0804, Language::kChineseSimplified},  {0x1004, Language::kChineseSimplified},   // China, Singapore
        {0x0004, Language::kChineseSimplified},  {0x0404, Language::kChineseTraditional},  // zh-Hans, Taiwan
        {0x0C04, Language::kChineseTraditional}, {0x1404, Language::kChineseTraditional},  // Hong Kong, Macao
        {0x7C04, Language::kChineseTraditional},                                           // zh-Hant
    };
    for (const auto& c : kCases) EXPECT_EQ(ChooseLanguage(c.uiLanguage), c.expected) << std::hex << c.uiLanguage;
}

TEST(ParseLanguageTag, EachTranslationsTagNamesIt) {
    for (std::size_t i = 0; i < kLanguageCount; ++i) {
        const LanguageInfo& info = Info(static_cast<Language>(i));
        EXPECT_EQ(ParseLanguageTag(info.tag), info.language) << info.tag;
    }
}

TEST(ParseLanguageTag, TagsChooseAsTheirUiLanguageWould) {
    // Case does not matter, and an underscore serves as well as a hyphen. An unknown region falls
    // back to its language, as es-419 does to Spanish. A script given in the tag outranks the
    // region: zh-hk is Traditional, but zh-Hans-HK is Simplified.
    const struct {
        const char* tag;
        Language expected;
    } kCases[] = {
        {"DE", Language::kGerman},
        {"de-AT", Language::kGerman},
        {"pt", Language::kPortugueseBrazil},
        {"pt_br", Language::kPortugueseBrazil},
        {"pt-PT", Language::kPortugueseBrazil},
        {"es-419", Language::kSpanish},
        {"en-GB", Language::kEnglish},
        {"zh", Language::kChineseSimplified},
        {"zh-TW", Language::kChineseTraditional},
        {"zh-hk", Language::kChineseTraditional},
        {"zh-Hant", Language::kChineseTraditional},
        {"zh-Hans-HK", Language::kChineseSimplified},
        {"zh-Hant-CN", Language::kChineseTraditional},
    };
    for (const auto& c : kCases) EXPECT_EQ(ParseLanguageTag(c.tag), c.expected) << c.tag;
}

TEST(ParseLanguageTag, AMalformedTagOrALanguageWithoutTranslationIsRefused) {
    // A region is two letters or three digits, so "ATX" and "12" are refused while "419" above is
    // accepted. A script must come before the region, and nothing may follow the region. "fi" is
    // well formed but has no translation: a tag gets no result there, whereas the Finnish UI
    // language gets English.
    for (const char* tag : {"", "d", "deutsch", "1d", "de-", "-de", "de--AT", "de-AT-", "de-A", "de-ATX", "de-DE-1996",
                            "de AT", "de-12", "fi", "xx", "sr-Latn-RS", "de-AT-Latn"})
        EXPECT_EQ(ParseLanguageTag(tag), std::nullopt) << '"' << tag << '"';
}

TEST(LanguageOfTheRun, LangSwitchOverridesTheUiLanguage) {
    // 0x0411 is Japanese of Japan.
    MemoryUiLanguage japanese(0x0411);
    EXPECT_EQ(LanguageOfTheRun(std::nullopt, japanese), Language::kJapanese);
    EXPECT_EQ(LanguageOfTheRun(Language::kGerman, japanese), Language::kGerman);
    // English asked for by the switch is a real choice and must not be taken for a missing one,
    // which would give Japanese here.
    EXPECT_EQ(LanguageOfTheRun(Language::kEnglish, japanese), Language::kEnglish);
}

}  // namespace
}  // namespace oxu::texts
