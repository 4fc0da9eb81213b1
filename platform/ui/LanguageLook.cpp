#include "platform/ui/LanguageLook.h"

namespace oxu::ui {

TextFont DialogFont(texts::Language language) {
    using texts::Language;
    const TextFont design;
    // Microsoft Sans Serif is the outline face made to the measure of MS
    // Sans Serif; unlike that bitmap face it holds every script below.
    constexpr const char* kOutline = "Microsoft Sans Serif";
    switch (language) {
        case Language::kEnglish:
            return design;
        case Language::kGerman:
        case Language::kFrench:
        case Language::kSpanish:
        case Language::kItalian:
        case Language::kPortugueseBrazil:
        case Language::kDutch:
        case Language::kSwedish:
            return {design.name, design.height, FontScript::Western};
        case Language::kPolish:
        case Language::kCzech:
        case Language::kHungarian:
            return {kOutline, design.height, FontScript::CentralEuropean};
        case Language::kRussian:
        case Language::kUkrainian:
            return {kOutline, design.height, FontScript::Cyrillic};
        case Language::kTurkish:
            return {kOutline, design.height, FontScript::Turkish};
        case Language::kGreek:
            return {kOutline, design.height, FontScript::Greek};
        case Language::kHebrew:
            return {kOutline, design.height, FontScript::Hebrew};
        case Language::kArabic:
            return {kOutline, design.height, FontScript::Arabic};
        case Language::kJapanese:
            return {"MS UI Gothic", design.height, FontScript::Japanese};
        case Language::kKorean:
            return {"Gulim", design.height, FontScript::Korean};
        case Language::kChineseSimplified:
            return {"SimSun", design.height, FontScript::SimplifiedChinese};
        case Language::kChineseTraditional:
            return {"PMingLiU", design.height, FontScript::TraditionalChinese};
    }
    return design;
}

}  // namespace oxu::ui
