#pragma once
// CRC-32 as zlib's crc32 computes it (the reflected polynomial 0xEDB88320 of
// ZIP and PNG), eight bytes a step. Its tables are worked out when it is made
// rather than stored in the program: 8 KiB of memory instead of 8 KiB of file.
#include <cstdint>
#include <span>
#include <string_view>

namespace oxu {

class Crc32 {
public:
    Crc32();

    // The CRC of the bytes that gave `crc`, followed by `bytes`; 0 for none, as with zlib's crc32.
    std::uint32_t Update(std::uint32_t crc, std::span<const std::uint8_t> bytes) const;
    std::uint32_t Update(std::uint32_t crc, std::string_view text) const;

private:
    std::uint32_t table_[8][256];
};

}  // namespace oxu
