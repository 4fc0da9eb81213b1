/*
 * Checks how manifest text becomes numbers and names. An entry is split at its first semicolon,
 * and StrToInt then judges the part in front, so ";Oil.oxu" splits well and fails only as a
 * number. The last test covers the length limit that the in-memory resources put on stored
 * strings.
 */
#include <gtest/gtest.h>

#include "payload/Manifest.h"
#include "platform/ModuleResources.h"

namespace oxu {
namespace {

TEST(StrToInt, ReadsTheNumberSyntax) {
    // Decimals must fit the signed range, but hexadecimal may fill all 32 bits and is read as
    // two's complement, so $FFFFFFFF is -1.
    const struct {
        const char* text;
        std::int32_t value;
    } cases[] = {
        {"10473275", 10473275}, {"   42", 42},      {"+7", 7},
        {"-13", -13},           {"007", 7},         {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN}, {"$1F", 31},    {"$1f", 31},
        {"$FFFFFFFF", -1},      {"$80000000", INT32_MIN}, {"  $0000000010", 16},
    };
    for (const auto& c : cases) {
        const auto read = StrToInt(c.text);
        ASSERT_TRUE(read.ok()) << c.text;
        EXPECT_EQ(*read, c.value) << c.text;
    }
}

TEST(StrToInt, RefusesAnythingElseQuotingTheText) {
    // Spaces may stand only in front, a tab is no space, and a sign does not go with $. 2147483648
    // is one too many, and $100000000 needs 33 bits.
    const char* const cases[] = {
        "", "   ", "42 ", "4 2", "2147483648", "-2147483649", "$100000000", "-$1F", "+$1F",
        "$", "+", "-", "$G", "0x1F", "1e3", "\t42", "12a", "٣",
    };
    for (const char* text : cases) {
        const auto read = StrToInt(text);
        ASSERT_FALSE(read.ok()) << "accepted: '" << text << "'";
        EXPECT_EQ(read.failure().text, "'" + std::string(text) + "' is not a valid integer value");
    }
}

TEST(SplitManifestString, SplitsAtTheFirstSemicolonOnly) {
    const auto entry = SplitManifestString("12;a;b");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->number, "12");
    EXPECT_EQ(entry->rest, "a;b");

    const auto leading = SplitManifestString(";Oil.oxu");
    ASSERT_TRUE(leading);
    EXPECT_EQ(leading->number, "");
    EXPECT_FALSE(StrToInt(leading->number).ok());

    EXPECT_FALSE(SplitManifestString("8196 Oil.oxu"));
    EXPECT_FALSE(SplitManifestString(""));
}

// The fakes read strings as LoadStringW does into its 500-unit buffer.
TEST(AsLoadStringReadsIt, KeepsTheFirst499Utf16Units) {
    const auto repeated = [](const std::string& text, int times) {
        std::string result;
        for (int i = 0; i < times; ++i) result += text;
        return result;
    };
    const std::string game = "\U0001F3AE";  // two units
    // The limit counts UTF-16 units, not bytes or characters. 497 letters and the pair make 499
    // and fit; after 498 the pair is split and its lone half reads as U+FFFD; after 499 it is
    // gone.
    const struct {
        std::string stored, read;
    } cases[] = {
        {"Öl ŁÓDŹ 日本 " + game, "Öl ŁÓDŹ 日本 " + game},
        {repeated("x", 600), repeated("x", 499)},
        {repeated("é", 600), repeated("é", 499)},
        {repeated("x", 497) + game, repeated("x", 497) + game},
        {repeated("x", 498) + game + "y", repeated("x", 498) + "\uFFFD"},
        {repeated("x", 499) + game, repeated("x", 499)},
    };
    for (const auto& c : cases) EXPECT_EQ(AsLoadStringReadsIt(c.stored), c.read) << c.stored.size();
}

}  // namespace
}  // namespace oxu
