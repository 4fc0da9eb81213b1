#include "tools/StandInProduct.h"

#include <gtest/gtest.h>

#include "tools/Deflate.h"

namespace oxu::tools {
namespace {

// A built program filled to its payload entry: the filler can reach every
// stream size only if all the room after the program can be noise, also when
// the room ends in a short block.
TEST(StandInProduct, AllTheRoomAfterAProgramCanBeNoise) {
    constexpr std::uint32_t kRoom = 2 * 4096 + 100;
    const std::vector<std::uint8_t> program(1000, 'P');
    const ShippedFile file{"UninstOXU.exe", 1000 + kRoom, 0};
    const std::vector<std::uint8_t> content = StandInContent(file, kRoom, 0, program);
    ASSERT_EQ(content.size(), file.size);
    EXPECT_TRUE(std::equal(program.begin(), program.end(), content.begin()));
    EXPECT_GE(CompressLevel9(content).size(), kRoom) << "noise does not compress";
}

}  // namespace
}  // namespace oxu::tools
