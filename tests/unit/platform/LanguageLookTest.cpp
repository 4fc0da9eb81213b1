// A form's font in each language, and which way a text reads.
#include <gtest/gtest.h>

#include <string_view>

#include "platform/ui/FormLayout.h"
#include "platform/ui/LanguageLook.h"
#include "platform/ui/ReadingOrder.h"
#include "resources/WizardLayout.h"

namespace oxu::ui {
namespace {

using texts::Language;

// The wizard layout's own font is the yardstick. Walking every index below kLanguageCount means a
// language added later is checked here too, and fails if it has no script of its own.
TEST(LanguageLook, EnglishKeepsTheLayoutsFontAndEveryOtherLanguageNamesItsScript) {
    const TextFont design = CreateForm(kWizardLayout)->Font();
    for (std::size_t i = 0; i < texts::kLanguageCount; ++i) {
        const auto language = static_cast<Language>(i);
        SCOPED_TRACE(texts::Info(language).tag);
        const TextFont font = DialogFont(language);
        // Only the face and the script may change with the language, never the height.
        EXPECT_EQ(font.height, design.height);
        if (language == Language::kEnglish) {
            EXPECT_EQ(font.name, design.name);
            EXPECT_EQ(font.script, design.script);
        } else {
            EXPECT_NE(font.script, FontScript::Default);
        }
    }
    // The loop proves that a script is named, not that it is the right one, so a few languages are
    // pinned by value.
    EXPECT_EQ(DialogFont(Language::kGerman).name, "MS Sans Serif");
    EXPECT_EQ(DialogFont(Language::kJapanese).script, FontScript::Japanese);
    EXPECT_EQ(DialogFont(Language::kChineseTraditional).script, FontScript::TraditionalChinese);
}

TEST(ReadingOrder, ATextReadsAsItsFirstLetterIsWritten) {
    struct Case {
        std::u32string_view text;
        ReadingOrder order;
    };
    // Characters without a direction are passed over until a letter decides: the quote before the
    // Hebrew word is skipped, and the Latin "OXU" after it no longer counts. Digits, dots, dashes
    // and brackets alone leave the text neutral, as does an empty one.
    for (const Case& c : {
             Case{U"C:\\Program Files\\OXU\\", ReadingOrder::LeftToRight},
             Case{U"C:\\\u0623\u0644\u0639\u0627\u0628", ReadingOrder::LeftToRight},  // a path with an Arabic folder
             Case{U"\u0627\u0644\u062A\u062B\u0628\u064A\u062A \u0641\u064A:", ReadingOrder::RightToLeft},
             Case{U"\"\u05E7\u05D5\u05D1\u05E5\" OXU", ReadingOrder::RightToLeft},  // a quote is neutral
             Case{U"\u30A4\u30F3\u30B9\u30C8\u30FC\u30EB", ReadingOrder::LeftToRight},
             Case{U"\u0395\u03BE\u03BF\u03B4\u03BF\u03C2", ReadingOrder::LeftToRight},
             Case{U"... 1.0 \u2014 \u300C\u300D", ReadingOrder::Neutral},
             Case{U"", ReadingOrder::Neutral},
         }) {
        // A failure shows the first character's number; the check for empty keeps c.text[0] from
        // reading past an empty view.
        EXPECT_EQ(ReadingOrderOf(c.text), c.order) << static_cast<int>(c.text.empty() ? 0 : c.text[0]);
    }
    // A message box reads from the right when any of its letters does.
    EXPECT_TRUE(HoldsRightToLeft(std::u32string_view(U"\"C:\\OXU\\OXU.exe\" \u0642\u064A\u062F")));
    EXPECT_FALSE(HoldsRightToLeft(std::u32string_view(U"\"C:\\OXU\\OXU.exe\" is in use")));
}

}  // namespace
}  // namespace oxu::ui
