/*
 * Builds a whole PNG in memory and hands it to the disk in one write. WritePng lays the rows out
 * as the format wants them, deflates them into one zlib stream, and PutChunk then frames header,
 * pixels and end marker in that fixed order. The file is opened only after compression has
 * succeeded, so a failure there leaves an existing file as it was.
 */
#include "tests/e2e/PngFile.h"

#include <zlib.h>

#include <cstdio>
#include <memory>

namespace oxu::e2e {

namespace {

void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// The length counts the data alone but the CRC covers type and data, so start is taken after the
// length is written. An empty chunk gets length 0 and a CRC over its four type letters.
void PutChunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
    PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutBigEndian(out, static_cast<std::uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

}  // namespace

// rgbRows must hold at least width * height * 3 bytes, top row first and without padding between
// rows; the size is not checked here.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgbRows) {
    std::vector<std::uint8_t> raw;
    const std::size_t stride = static_cast<std::size_t>(width) * 3;
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // no filter
        raw.insert(raw.end(), rgbRows.begin() + static_cast<std::ptrdiff_t>(y * stride),
                   rgbRows.begin() + static_cast<std::ptrdiff_t>((y + 1) * stride));
    }
    // The bound is the worst case for this input. compress2 replaces it with the length really
    // used, to which the buffer is then cut.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK) return false;
    packed.resize(packedSize);

    std::vector<std::uint8_t> header;
    PutBigEndian(header, static_cast<std::uint32_t>(width));
    PutBigEndian(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, no interlace

    std::vector<std::uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    PutChunk(file, "IHDR", header);
    PutChunk(file, "IDAT", packed);
    PutChunk(file, "IEND", {});

    std::unique_ptr<FILE, int (*)(FILE*)> out(std::fopen(path.c_str(), "wb"), &std::fclose);
    return out && std::fwrite(file.data(), 1, file.size(), out.get()) == file.size();
}

}  // namespace oxu::e2e
