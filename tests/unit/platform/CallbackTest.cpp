#include "platform/Callback.h"

#include <gtest/gtest.h>

#include <string>

namespace oxu {
namespace {

// A handler keeps what its lambda captured, in the callback and in every copy;
// an empty one is false and ends the program when called, as std::function's call does.
TEST(Callback, CallsWhatItHoldsAndEndsWhenEmpty) {
    int calls = 0;
    const int step = 5;
    Callback<int(int)> add = [&calls, step](int value) {
        ++calls;
        return value + step;
    };
    const Callback<int(int)> copy = add;
    EXPECT_TRUE(add);
    EXPECT_EQ(add(1), 6);
    EXPECT_EQ(copy(10), 15);
    EXPECT_EQ(calls, 2);

    Callback<void(std::string&)> empty = nullptr;
    EXPECT_FALSE(empty);
    std::string text;
    EXPECT_DEATH(empty(text), "");
    empty = [](std::string& s) { s = "set"; };
    empty(text);
    EXPECT_EQ(text, "set");
}

}  // namespace
}  // namespace oxu
