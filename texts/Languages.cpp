#include "texts/Languages.h"

#include <algorithm>
#include <array>

#include "platform/UiLanguage.h"

namespace oxu::texts {

namespace {

constexpr LangId kPrimaryMask = 0x3FF;
constexpr LangId Primary(LangId id) { return id & kPrimaryMask; }

constexpr LanguageInfo kLanguages[] = {
    {Language::kEnglish, "en", 0x0409, false},
    {Language::kGerman, "de", 0x0407, false},
    {Language::kFrench, "fr", 0x040C, false},
    {Language::kSpanish, "es", 0x0C0A, false},
    {Language::kItalian, "it", 0x0410, false},
    {Language::kPortugueseBrazil, "pt-BR", 0x0416, false},
    {Language::kDutch, "nl", 0x0413, false},
    {Language::kPolish, "pl", 0x0415, false},
    {Language::kCzech, "cs", 0x0405, false},
    {Language::kHungarian, "hu", 0x040E, false},
    {Language::kRussian, "ru", 0x0419, false},
    {Language::kUkrainian, "uk", 0x0422, false},
    {Language::kTurkish, "tr", 0x041F, false},
    {Language::kGreek, "el", 0x0408, false},
    {Language::kSwedish, "sv", 0x041D, false},
    {Language::kJapanese, "ja", 0x0411, false},
    {Language::kKorean, "ko", 0x0412, false},
    {Language::kChineseSimplified, "zh-Hans", 0x0804, false},
    {Language::kChineseTraditional, "zh-Hant", 0x0404, false},
    {Language::kArabic, "ar", 0x0401, true},
    {Language::kHebrew, "he", 0x040D, true},
};
static_assert(std::size(kLanguages) == kLanguageCount);

// Chinese is two written languages under one primary language: these
// sublanguages write the traditional characters, every other Chinese the
// simplified ones. 0x7C04 is Windows' neutral "zh-Hant".
constexpr LangId kTraditionalChinese[] = {0x0404, 0x0C04, 0x1404, 0x7C04};

// The parts of a tag that choose between two translations of one language,
// as the sublanguage that Windows gives for them.
struct TagPart {
    LangId primary;
    std::string_view part;
    LangId langId;
};
constexpr TagPart kChoosingParts[] = {
    {0x04, "hant", 0x7C04}, {0x04, "hans", 0x0004}, {0x04, "tw", 0x0404}, {0x04, "hk", 0x0C04},
    {0x04, "mo", 0x1404},   {0x04, "cn", 0x0804},   {0x04, "sg", 0x1004},
};

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

bool AllOf(std::string_view part, bool (*test)(char)) {
    for (const char c : part)
        if (!test(c)) return false;
    return true;
}

// The text from `start` up to `end` or its end: substr without the check
// that throws, which would bring the library's exceptions into the uninstaller.
std::string_view Slice(std::string_view text, std::size_t start, std::size_t end) {
    return {text.data() + start, std::min(end, text.size()) - start};
}

// The primary subtag of a translation's tag ("pt" of "pt-BR").
std::string_view LanguageSubtag(const LanguageInfo& info) {
    const std::string_view tag = info.tag;
    return Slice(tag, 0, tag.find('-'));
}

}  // namespace

const LanguageInfo& Info(Language language) { return kLanguages[static_cast<std::size_t>(language)]; }

Language ChooseLanguage(LangId uiLanguage) {
    if (Primary(uiLanguage) == Primary(Info(Language::kChineseTraditional).langId)) {
        for (const LangId traditional : kTraditionalChinese)
            if (uiLanguage == traditional) return Language::kChineseTraditional;
        return Language::kChineseSimplified;
    }
    for (const LanguageInfo& info : kLanguages)
        if (info.langId == uiLanguage) return info.language;
    for (const LanguageInfo& info : kLanguages)
        if (Primary(info.langId) == Primary(uiLanguage)) return info.language;
    return Language::kEnglish;
}

std::optional<Language> ParseLanguageTag(std::string_view tag) {
    // language[-script][-region]: 2 or 3 letters, then 4 letters, then 2 letters or 3 digits.
    std::array<std::string_view, 3> parts{};
    std::size_t count = 0;
    for (std::size_t start = 0;;) {
        const std::size_t end = tag.find_first_of("-_", start);
        if (count == parts.size()) return std::nullopt;
        parts[count++] = Slice(tag, start, end);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    const std::string_view language = parts[0];
    if (language.size() < 2 || language.size() > 3 || !AllOf(language, IsLetter)) return std::nullopt;
    for (std::size_t i = 1; i < count; ++i) {
        const std::string_view part = parts[i];
        const bool script = i == 1 && part.size() == 4 && AllOf(part, IsLetter);
        const bool region = (part.size() == 2 && AllOf(part, IsLetter)) || (part.size() == 3 && AllOf(part, IsDigit));
        if (!script && !region) return std::nullopt;
        if (region && i + 1 < count) return std::nullopt;  // nothing follows the region
    }

    const LanguageInfo* named = nullptr;
    for (const LanguageInfo& info : kLanguages)
        if (SameIgnoringCase(LanguageSubtag(info), language)) named = &info;
    if (!named) return std::nullopt;
    // The tag's sublanguage when it chooses between translations, else the
    // language alone, as Windows' neutral sublanguage.
    const LangId primary = Primary(named->langId);
    LangId uiLanguage = primary;
    for (std::size_t i = count; i-- > 1;)
        for (const TagPart& choosing : kChoosingParts)
            if (choosing.primary == primary && SameIgnoringCase(choosing.part, parts[i])) uiLanguage = choosing.langId;
    return ChooseLanguage(uiLanguage);
}

Language LanguageOfTheRun(std::optional<Language> requested, UiLanguage& uiLanguage) {
    return requested ? *requested : ChooseLanguage(uiLanguage.UserDefaultUiLanguage());
}

}  // namespace oxu::texts
