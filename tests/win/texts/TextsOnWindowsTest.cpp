// The translations as a Windows program finds them in its own resources, and
// the language that the user's Windows gives it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ios>

#include "platform/win32/Win32Resources.h"
#include "platform/win32/Win32UiLanguage.h"
#include "texts/Translation.h"

namespace oxu::texts {
namespace {

TEST(TranslationsOnWindows, AProgramFindsEveryLanguageInItsOwnResources) {
    Win32Resources resources;
    for (std::size_t i = 0; i < kLanguageCount; ++i) {
        const auto language = static_cast<Language>(i);
        EXPECT_EQ(LoadTranslation(resources, language).language(), language) << Info(language).tag;
    }
    EXPECT_EQ(LoadTranslation(resources, Language::kGerman).Text(TextId::kCancelButton), "Abbrechen");
    EXPECT_EQ(LoadTranslation(resources, Language::kJapanese).Text(TextId::kCancelButton),
              "\u30AD\u30E3\u30F3\u30BB\u30EB");
    EXPECT_EQ(LoadTranslation(resources, Language::kArabic).Text(TextId::kOkButton), "\u0645\u0648\u0627\u0641\u0642");
}

// The test's environment names the language that its LANG should give.
TEST(UiLanguage, TheUsersWindowsLanguageChoosesTheTranslation) {
    const char* expected = std::getenv("OXU_EXPECTED_LANGUAGE");
    if (!expected) GTEST_SKIP() << "OXU_EXPECTED_LANGUAGE names no language";
    win32::Win32UiLanguage uiLanguage;
    EXPECT_EQ(LanguageOfTheRun(std::nullopt, uiLanguage), ParseLanguageTag(expected))
        << "UI language 0x" << std::hex << uiLanguage.UserDefaultUiLanguage();
}

}  // namespace
}  // namespace oxu::texts
