#pragma once
// Inflates a whole zlib stream that lies in memory into a buffer that takes
// its whole output, which is the window too. Small rather than fast or
// resumable: the translations need no more, and the uninstaller, which
// carries its own, has room for little code and no heap. It refuses what
// zlib refuses: damaged blocks, code sets zlib would not build, distances
// before the start, and a wrong check value.
#include <cstdint>
#include <span>

namespace oxu {

// True when the stream inflates to exactly `target.size()` bytes.
bool InflateExactly(std::span<const std::uint8_t> source, std::span<std::uint8_t> target);

}  // namespace oxu
