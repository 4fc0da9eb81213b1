#include "payload/CopyEntry.h"

#include <algorithm>
#include <vector>

namespace oxu {

namespace {

constexpr std::int32_t kCopyChunk = 61440;

Failure ReadError(const DecompressionStream& source) {
    return Failure(source.Failed() ? texts::TextId::kDecompressionError : texts::TextId::kStreamReadError);
}

}  // namespace

Status CopyEntry(DecompressionStream& source, std::int32_t size, WritableFile& target) {
    // A negative size counts no bytes that a stream could deliver.
    if (size < 0) return ReadError(source);
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(std::min(size, kCopyChunk)));
    for (std::int32_t remaining = size; remaining != 0;) {
        const std::int32_t n = std::min(remaining, kCopyChunk);
        // A chunk whose inflating met damage is not written, even when it came out whole.
        if (source.Read(buffer.data(), static_cast<std::uint32_t>(n)) != static_cast<std::uint32_t>(n) ||
            source.Failed())
            return ReadError(source);
        if (target.Write(buffer.data(), static_cast<std::size_t>(n)) != static_cast<std::size_t>(n))
            return Failure(texts::TextId::kStreamWriteError);
        remaining -= n;
    }
    if (!source.ReadToEnd()) return Failure(texts::TextId::kDecompressionError);
    return {};
}

}  // namespace oxu
