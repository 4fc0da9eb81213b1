#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace oxu::tools {

// One zlib stream at maximum compression: the form of every shipped stream.
std::vector<std::uint8_t> CompressLevel9(std::span<const std::uint8_t> data);

}  // namespace oxu::tools
