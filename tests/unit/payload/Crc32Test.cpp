/*
 * Compares the Crc32 class with zlib over pseudo-random bytes from a fixed seed, the same in each
 * run.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <vector>

#include "payload/Crc32.h"

namespace oxu {
namespace {

// Every length and alignment around the eight-byte steps, whole and in two parts, as zlib computes it.
TEST(Crc32, AgreesWithZlib) {
    std::vector<std::uint8_t> bytes(100);
    std::uint32_t seed = 1;
    for (auto& b : bytes) b = static_cast<std::uint8_t>((seed = seed * 1664525u + 1013904223u) >> 24);
    const Crc32 crc;
    for (std::size_t start = 0; start < 9; ++start) {
        for (std::size_t length = 0; start + length <= bytes.size(); ++length) {
            const std::span<const std::uint8_t> part(bytes.data() + start, length);
            const auto expected = static_cast<std::uint32_t>(::crc32(0, part.data(), static_cast<uInt>(length)));
            EXPECT_EQ(crc.Update(0, part), expected) << start << "+" << length;
            // The result for the first part is handed to Update as the start value for the second,
            // which must give the CRC of the whole. Lengths 0 to 2 cut at 0, so an empty first
            // part is covered too.
            const std::size_t cut = length / 3;
            EXPECT_EQ(crc.Update(crc.Update(0, part.first(cut)), part.subspan(cut)), expected) << start << "+" << length;
        }
    }
    EXPECT_EQ(crc.Update(0, std::string_view("123456789")), 0xCBF43926u);
}

}  // namespace
}  // namespace oxu
