#pragma once
// Damage that a reader who stops at the entry's size never sees: one bit
// flipped where the deflate data stays well-formed for at least that many
// bytes of output (a download damaged in the middle of a stream often is), so
// that only reading on to the stream's end and its check value tells.
#include <zlib.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace oxu::test {

struct StreamFlip {
    std::size_t at;
    std::uint8_t mask;
};

// The first such flip from the middle of a stream of `size` bytes; none when there is none.
inline std::optional<StreamFlip> FlipUnseenWithinItsSize(const std::vector<std::uint8_t>& stream, std::size_t size) {
    std::vector<std::uint8_t> out(size);
    for (std::size_t at = stream.size() / 2; at < stream.size(); ++at) {
        for (int bit = 0; bit < 8; ++bit) {
            const auto mask = static_cast<std::uint8_t>(1 << bit);
            auto damaged = stream;
            damaged[at] ^= mask;
            uLongf outSize = static_cast<uLongf>(out.size());
            const int result = uncompress(out.data(), &outSize, damaged.data(), static_cast<uLong>(damaged.size()));
            // Z_BUF_ERROR: more output than the size; Z_DATA_ERROR: wrong only at the end.
            if (outSize == size && (result == Z_BUF_ERROR || result == Z_DATA_ERROR)) return StreamFlip{at, mask};
        }
    }
    return std::nullopt;
}

}  // namespace oxu::test
