#pragma once
// What both inflaters read the same way: the deflate format's fixed tables
// (RFC 1951) and zlib's check value (RFC 1950).
#include <algorithm>
#include <cstdint>

namespace oxu::deflate {

inline constexpr std::uint16_t kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                                  31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
inline constexpr std::uint16_t kDistanceBase[30] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                                    33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                                    1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
inline constexpr std::uint8_t kCodeLengthOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

constexpr unsigned LengthExtraBits(unsigned index) { return index < 8 || index == 28 ? 0 : (index - 4) / 4; }
constexpr unsigned DistanceExtraBits(unsigned index) { return index < 4 ? 0 : (index - 2) / 2; }

inline std::uint32_t Adler32(std::uint32_t adler, const std::uint8_t* bytes, std::uint32_t count) {
    std::uint32_t a = adler & 0xFFFF, b = adler >> 16;
    while (count) {
        // The most bytes whose sums cannot overflow before the reduction.
        std::uint32_t run = std::min<std::uint32_t>(count, 5552);
        count -= run;
        while (run--) {
            a += *bytes++;
            b += a;
        }
        a %= 65521;
        b %= 65521;
    }
    return b << 16 | a;
}

}  // namespace oxu::deflate
