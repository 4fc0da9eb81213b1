#include "platform/ui/LanguageLook.h"

#include <iterator>

namespace oxu::ui {

namespace {

struct LanguageFont {
    const char* face;  // null: the layout's own
    FontScript script;
};

// Microsoft Sans Serif is the outline face made to the measure of MS Sans
// Serif; unlike that bitmap face it holds every script it stands for here.
constexpr const char* kOutline = "Microsoft Sans Serif";

// In the order of texts::Language.
constexpr LanguageFont kFonts[] = {
    {nullptr, FontScript::Default},                 // English
    {nullptr, FontScript::Western},                 // German
    {nullptr, FontScript::Western},                 // French
    {nullptr, FontScript::Western},                 // Spanish
    {nullptr, FontScript::Western},                 // Italian
    {nullptr, FontScript::Western},                 // Portuguese (Brazil)
    {nullptr, FontScript::Western},                 // Dutch
    {kOutline, FontScript::CentralEuropean},        // Polish
    {kOutline, FontScript::CentralEuropean},        // Czech
    {kOutline, FontScript::CentralEuropean},        // Hungarian
    {kOutline, FontScript::Cyrillic},               // Russian
    {kOutline, FontScript::Cyrillic},               // Ukrainian
    {kOutline, FontScript::Turkish},                // Turkish
    {kOutline, FontScript::Greek},                  // Greek
    {nullptr, FontScript::Western},                 // Swedish
    {"MS UI Gothic", FontScript::Japanese},         // Japanese
    {"Gulim", FontScript::Korean},                  // Korean
    {"SimSun", FontScript::SimplifiedChinese},      // Chinese (Simplified)
    {"PMingLiU", FontScript::TraditionalChinese},   // Chinese (Traditional)
    {kOutline, FontScript::Arabic},                 // Arabic
    {kOutline, FontScript::Hebrew},                 // Hebrew
};
static_assert(std::size(kFonts) == texts::kLanguageCount);

}  // namespace

TextFont DialogFont(texts::Language language) {
    TextFont font;
    const LanguageFont& chosen = kFonts[static_cast<std::size_t>(language)];
    if (chosen.face) font.name = chosen.face;
    font.script = chosen.script;
    return font;
}

}  // namespace oxu::ui
