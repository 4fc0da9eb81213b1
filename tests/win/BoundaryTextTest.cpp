// Text across the Win32 boundary with Windows' own conversions: a text that is
// not well-formed is refused, never turned into another; the command line
// keeps an unpaired surrogate in a form that its parse refuses.
#include <gtest/gtest.h>

#include <string>

#include "platform/win32/Boundary.h"

namespace oxu::win32 {
namespace {

TEST(BoundaryText, TextThatIsNotWellFormedConvertsToNothing) {
    for (const std::wstring wide : {L"A\xD800" L"B", L"A\xDC00", L"\xDFAE\xD83C"}) {
        EXPECT_EQ(Utf8(wide), "");
        char out[16];
        EXPECT_FALSE(Utf8Into(wide, out, sizeof out));
        EXPECT_STREQ(out, "");
    }
    for (const std::string utf8 : {"A\xED\xA0\x80" "B", "\xFF", "A\xC3"}) {
        EXPECT_EQ(Wide(utf8), L"");
        wchar_t out[16];
        EXPECT_FALSE(WideInto(utf8, out, 16));
        EXPECT_STREQ(out, L"");
    }
    EXPECT_EQ(Utf8(L"\x03A9" L"mega \xD83C\xDFAE"), "\u03A9mega \U0001F3AE");
    EXPECT_EQ(Wide("\u03A9mega \U0001F3AE"), L"\x03A9" L"mega \xD83C\xDFAE");
}

TEST(BoundaryText, TheCommandLineKeepsAnUnpairedSurrogateInAFormOfItsOwn) {
    struct Case {
        std::wstring wide;
        std::string line;
    };
    const Case cases[] = {
        {L"/S /D=C:\\\x03A9\\\xD83C\xDFAE", "/S /D=C:\\\u03A9\\\U0001F3AE"},
        {L"/D=C:\\A\xD800" L"B", "/D=C:\\A\xED\xA0\x80" "B"},
        {L"/D=C:\\\xDC00\xD800", "/D=C:\\\xED\xB0\x80\xED\xA0\x80"},
        {L"", ""},
    };
    for (const Case& c : cases) {
        char out[32];
        EXPECT_TRUE(CommandLineInto(c.wide, out, sizeof out));
        EXPECT_EQ(std::string(out), c.line);
    }
    char small[4];
    EXPECT_FALSE(CommandLineInto(L"/D=\x03A9", small, sizeof small));
    EXPECT_STREQ(small, "");
}

}  // namespace
}  // namespace oxu::win32
