/*
 * Takes whole blocks of eight bytes through eight tables at once, and the up to seven bytes left
 * one by one through the first table. Both ways give the same CRC. Update only reads the tables,
 * so one object can serve several running sums.
 */
#include "payload/Crc32.h"

namespace oxu {

namespace {

// Put together byte by byte, so neither alignment nor the processor's byte order matters.
std::uint32_t LittleEndianWord(const std::uint8_t* p) {
    return p[0] | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}

}  // namespace

Crc32::Crc32() {
    for (std::uint32_t byte = 0; byte < 256; ++byte) {
        std::uint32_t crc = byte;
        // The mask is all ones when the lowest bit is set, else 0. Byte 128 shifts down to 1 in
        // seven rounds, and the eighth gives 0xEDB88320.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
        table_[0][byte] = crc;
    }
    // table_[k][b]: the CRC of byte b followed by k zero bytes.
    for (int k = 1; k < 8; ++k)
        for (int byte = 0; byte < 256; ++byte)
            table_[k][byte] = (table_[k - 1][byte] >> 8) ^ table_[0][table_[k - 1][byte] & 0xFF];
}

std::uint32_t Crc32::Update(std::uint32_t crc, std::span<const std::uint8_t> bytes) const {
    const std::uint8_t* p = bytes.data();
    std::size_t left = bytes.size();
    // Undone on return, so that results chain and empty input gives `crc` back.
    crc = ~crc;
    for (; left >= 8; p += 8, left -= 8) {
        const std::uint32_t low = LittleEndianWord(p) ^ crc;
        const std::uint32_t high = LittleEndianWord(p + 4);
        // The first byte has seven more behind it in the block, hence table 7; the last has none,
        // hence table 0.
        crc = table_[7][low & 0xFF] ^ table_[6][(low >> 8) & 0xFF] ^ table_[5][(low >> 16) & 0xFF] ^
              table_[4][low >> 24] ^ table_[3][high & 0xFF] ^ table_[2][(high >> 8) & 0xFF] ^
              table_[1][(high >> 16) & 0xFF] ^ table_[0][high >> 24];
    }
    for (; left > 0; ++p, --left) crc = (crc >> 8) ^ table_[0][(crc ^ *p) & 0xFF];
    return ~crc;
}

std::uint32_t Crc32::Update(std::uint32_t crc, std::string_view text) const {
    return Update(crc, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

}  // namespace oxu
