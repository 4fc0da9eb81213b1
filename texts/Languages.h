#pragma once
// The languages the programs speak, and which of them a user gets: as Windows
// picks a program's resources by the user's UI language, or as /LANG= names it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace oxu {
class UiLanguage;
}

namespace oxu::texts {

enum class Language : std::uint8_t {
    kEnglish,
    kGerman,
    kFrench,
    kSpanish,
    kItalian,
    kPortugueseBrazil,
    kDutch,
    kPolish,
    kCzech,
    kHungarian,
    kRussian,
    kUkrainian,
    kTurkish,
    kGreek,
    kSwedish,
    kJapanese,
    kKorean,
    kChineseSimplified,
    kChineseTraditional,
    kArabic,
    kHebrew,
};
inline constexpr std::size_t kLanguageCount = 21;

// A Windows language identifier (LANGID): the primary language in the low
// ten bits, the sublanguage (the country or script) above them.
using LangId = std::uint16_t;

struct LanguageInfo {
    Language language;
    const char* tag;      // as /LANG= and the translation's file name spell it
    LangId langId;        // the sublanguage that the translation is written for
    bool rightToLeft;
};
const LanguageInfo& Info(Language language);

// The translation for a UI language: the one written for exactly that
// language, else the one for its primary language (Portuguese of Portugal
// reads Brazil's, Swiss German Germany's), else English.
Language ChooseLanguage(LangId uiLanguage);

// A /LANG= value: a language tag such as "de", "pt-BR" or "zh-Hant-TW", with
// '-' or '_' between its parts and case ignored, chosen among the
// translations as its UI language would be. Nothing for a tag that is not
// well-formed or whose language the programs do not speak: a bad line.
std::optional<Language> ParseLanguageTag(std::string_view tag);

// The language of a run: the one that /LANG= asked for, else the user's UI language's.
Language LanguageOfTheRun(std::optional<Language> requested, UiLanguage& uiLanguage);

}  // namespace oxu::texts
