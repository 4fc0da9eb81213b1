#pragma once
// Writes 24-bit RGB pixels as a PNG file, with zlib doing the compression.
#include <cstdint>
#include <string>
#include <vector>

namespace oxu::e2e {

bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgbRows);

}  // namespace oxu::e2e
