/*
 * Compresses a buffer with one zlib call into a vector sized beforehand for the worst case.
 */
#include "tools/Deflate.h"

#include <stdexcept>

#include <zlib.h>

namespace oxu::tools {

std::vector<std::uint8_t> CompressLevel9(std::span<const std::uint8_t> data) {
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::vector<std::uint8_t> stream(size);
    if (compress2(stream.data(), &size, data.data(), static_cast<uLong>(data.size()), Z_BEST_COMPRESSION) != Z_OK)
        throw std::runtime_error("zlib could not compress");
    // compress2 has replaced the bound in size with the length written.
    stream.resize(size);
    return stream;
}

}  // namespace oxu::tools
