/*
 * Sums manifest strings, and stores and reads checksums as consecutive little-endian 32-bit
 * values.
 */
#include "payload/PayloadChecksums.h"

namespace oxu {

std::uint32_t AddManifestString(const Crc32& crc, std::uint32_t sum, std::string_view text) {
    // The extra byte marks where a string ends, so "ab", "c" and "a", "bc" give different sums.
    return crc.Update(crc.Update(sum, text), std::string_view("", 1));
}

std::vector<std::uint8_t> ChecksumResource(const std::vector<std::uint32_t>& values) {
    std::vector<std::uint8_t> bytes;
    for (const std::uint32_t value : values)
        for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(value >> shift));
    return bytes;
}

bool HoldsChecksums(std::span<const std::uint8_t> bytes, std::int32_t count) {
    // Widened before the 1 is added, so the highest count cannot overflow; two entries need 12
    // bytes.
    return count >= 0 && bytes.size() == 4 * (std::uint64_t{1} + static_cast<std::uint64_t>(count));
}

std::uint32_t ChecksumAt(std::span<const std::uint8_t> bytes, std::size_t index) {
    const std::uint8_t* p = bytes.data() + 4 * index;
    return p[0] | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}

}  // namespace oxu
