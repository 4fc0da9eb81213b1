#include "platform/Text.h"

#include <gtest/gtest.h>

namespace oxu {
namespace {

struct CaseRow {
    const char* a;
    const char* b;
    bool same;
};

TEST(TextRules, NamesAreTheSameIgnoringCaseByWindowsRulesForEveryLetter) {
    const CaseRow rows[] = {
        {"Program Files", "PROGRAM FILES", true},
        {"café ωδ", "CAFÉ ΩΔ", true},              // Latin-1 and Greek
        {"Игры", "ИГРЫ", true},                    // Cyrillic
        {"ǆ", "Ǆ", true},                          // a digraph: its upper case, not its title case ǅ
        {"ⱥ", "Ⱥ", true},                          // lower three bytes, upper two
        {"游戏", "游戏", true},                    // no case at all
        {"ı", "I", false},                         // dotless i stays apart from ASCII, as in Windows' table
        {"ſ", "S", false},                         // long s likewise
        {"ß", "SS", false},                        // one letter never becomes two
        {"Ω", "O", false},                         // no best-fit: Ω is not O
        {"Zoë", "ZOE", false},
        {"OXU\xff", "oxu\xff", true},              // a stray byte stands for itself
        {"a\xc3", "A\xc3\xa9", false},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(SameTextIgnoringCase(row.a, row.b), row.same) << row.a << " / " << row.b;
        EXPECT_EQ(SameTextIgnoringCase(row.b, row.a), row.same) << row.b << " / " << row.a;
    }
}

TEST(TextRules, APrefixMatchesByLettersNotBytes) {
    EXPECT_TRUE(StartsWithIgnoringCase("C:\\JEUX\\ΩMEGA\\OXU\\", "c:\\jeux\\ωmega\\"));
    EXPECT_EQ(MatchIgnoringCase("ȺB", "ⱥ"), 2u);  // the match's length is the text's own
    EXPECT_FALSE(StartsWithIgnoringCase("C:\\Jeux", "C:\\Jeux\\"));
}

TEST(TextRules, UpperCaseKeysKeepTheOrderOfAsciiNamesAndSortOthersByCodePoint) {
    EXPECT_EQ(UpperCase("abc_Z{"), "ABC_Z{");
    EXPECT_EQ(UpperCase("zoë ωδ 游戏"), "ZOË ΩΔ 游戏");
    EXPECT_LT(CompareBytes(UpperCase("a_b"), UpperCase("A{")), 0);
    EXPECT_LT(CompareBytes(UpperCase("zeta"), UpperCase("éclair")), 0);  // beyond ASCII after it
    EXPECT_LT(CompareBytes(UpperCase("Ωmega"), UpperCase("Игры")), 0);    // Greek before Cyrillic
    EXPECT_LT(CompareBytes(UpperCase("ИГРЫ"), UpperCase("游戏")), 0);
}

TEST(TextRules, MalformedUtf8IsReadByteByByte) {
    const char* samples[] = {"\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xe2\x82"};
    for (const char* sample : samples) {
        const std::string_view text(sample);
        std::size_t at = 0;
        EXPECT_GE(NextCodePoint(text, at), kStrayByte) << sample;
        EXPECT_EQ(at, 1u);
    }
    std::size_t at = 0;
    EXPECT_EQ(NextCodePoint("\xf0\x9f\x8e\xae", at), U'\U0001F3AE');
    EXPECT_EQ(at, 4u);
}

TEST(TextRules, ASwitchIsFoundOnlyAsAWholeWord) {
    EXPECT_TRUE(HoldsSwitch("x \"/s\" y", "/S"));
    EXPECT_FALSE(HoldsSwitch("/Sx /LOG=a/S", "/S"));
}

}  // namespace
}  // namespace oxu
