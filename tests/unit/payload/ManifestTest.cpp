#include <gtest/gtest.h>

#include "payload/Manifest.h"
#include "platform/Exceptions.h"

namespace oxu {
namespace {

TEST(StrToInt, ReadsTheNumberSyntax) {
    const struct {
        const char* text;
        std::int32_t value;
    } cases[] = {
        {"10473275", 10473275}, {"   42", 42},      {"+7", 7},
        {"-13", -13},           {"007", 7},         {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN}, {"$1F", 31},    {"$1f", 31},
        {"$FFFFFFFF", -1},      {"$80000000", INT32_MIN}, {"  $0000000010", 16},
    };
    for (const auto& c : cases) EXPECT_EQ(StrToInt(c.text), c.value) << c.text;
}

TEST(StrToInt, RefusesAnythingElseQuotingTheText) {
    const char* const cases[] = {
        "", "   ", "42 ", "4 2", "2147483648", "-2147483649", "$100000000", "-$1F", "+$1F",
        "$", "+", "-", "$G", "0x1F", "1e3", "\t42", "12a", "٣",
    };
    for (const char* text : cases) {
        try {
            StrToInt(text);
            ADD_FAILURE() << "accepted: '" << text << "'";
        } catch (const EConvertError& error) {
            EXPECT_EQ(error.what(), "'" + std::string(text) + "' is not a valid integer value");
        }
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
    EXPECT_THROW(StrToInt(leading->number), EConvertError);

    EXPECT_FALSE(SplitManifestString("8196 Oil.oxu"));
    EXPECT_FALSE(SplitManifestString(""));
}

}  // namespace
}  // namespace oxu
