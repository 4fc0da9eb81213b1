#pragma once
// The payload's checksums, in a resource of their own so that the manifest
// and the streams keep their form: the resource of type kChecksumType under
// the header's identifier holds little-endian 32-bit CRC-32 values, first the
// manifest's (over its strings as stored, each one's UTF-8 text and a zero,
// the header first), then each entry's stream's, in manifest order.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "payload/Crc32.h"

namespace oxu {

inline constexpr const char* kChecksumType = "CRC32";

// The manifest's CRC-32 so far (0 before its header), with its next string.
std::uint32_t AddManifestString(const Crc32& crc, std::uint32_t sum, std::string_view text);

// The resource's bytes: the manifest's value, then the streams'.
std::vector<std::uint8_t> ChecksumResource(const std::vector<std::uint32_t>& values);
// Whether the bytes hold the manifest's value and those of `count` streams, no more and no fewer.
bool HoldsChecksums(std::span<const std::uint8_t> bytes, std::int32_t count);
// Value `index`: 0 the manifest's, i entry i's stream's.
std::uint32_t ChecksumAt(std::span<const std::uint8_t> bytes, std::size_t index);

}  // namespace oxu
