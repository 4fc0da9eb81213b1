#include "dirtree/NameList.h"

#include <gtest/gtest.h>

#include <list>
#include <random>

#include "platform/Text.h"

namespace oxu {
namespace {

std::vector<std::string> Names(const std::vector<tname>& list) {
    std::vector<std::string> names;
    for (const auto& record : list) names.push_back(record.name);
    return names;
}

// The order defined by the walk from the list's head: each name goes in
// front of the first record whose key is not less than its own.
std::vector<std::string> HeadWalkOrder(const std::vector<std::string>& listed) {
    std::list<std::string> order;
    for (const auto& name : listed) {
        auto at = order.begin();
        while (at != order.end() && CompareBytes(UpperCase(*at), UpperCase(name)) < 0) ++at;
        order.insert(at, name);
    }
    return {order.begin(), order.end()};
}

TEST(NameList, EqualKeysPutTheNameListedLaterFirst) {
    EXPECT_EQ(Names(SortedNameList({"docs", "b", "DOCS", "Docs", "a"})),
              (std::vector<std::string>{"a", "b", "Docs", "DOCS", "docs"}));
    EXPECT_EQ(SortedNameList({"Zed"}).front().key, "ZED");
    EXPECT_TRUE(SortedNameList({}).empty());
}

TEST(NameList, GivesTheHeadWalkOrderForManyNamesWithSharedKeys) {
    std::mt19937 random(7);
    const std::string letters = "aAbB_9\xE4\xC4";
    std::vector<std::string> listed;
    for (int i = 0; i < 3000; ++i) {
        std::string name;
        for (int n = 1 + static_cast<int>(random() % 3); n > 0; --n) name += letters[random() % letters.size()];
        listed.push_back(name + (i % 2 ? "" : std::to_string(i % 7)));
    }
    EXPECT_EQ(Names(SortedNameList(listed)), HeadWalkOrder(listed));
}

}  // namespace
}  // namespace oxu
