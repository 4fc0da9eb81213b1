#include "payload/CopyEntry.h"

#include <algorithm>
#include <vector>

#include "platform/Exceptions.h"

namespace oxu {

namespace {

constexpr std::int32_t kCopyChunk = 61440;

}  // namespace

void CopyEntry(DecompressionStream& source, std::int32_t size, WritableFile& target) {
    // A negative size counts no bytes that a stream could deliver.
    if (size < 0) throw EReadError("Stream read error");
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(std::min(size, kCopyChunk)));
    for (std::int32_t remaining = size; remaining != 0;) {
        const std::int32_t n = std::min(remaining, kCopyChunk);
        if (source.Read(buffer.data(), static_cast<std::uint32_t>(n)) != static_cast<std::uint32_t>(n))
            throw EReadError("Stream read error");
        if (target.Write(buffer.data(), static_cast<std::size_t>(n)) != static_cast<std::size_t>(n))
            throw EWriteError("Stream write error");
        remaining -= n;
    }
    source.ReadToEnd();
}

}  // namespace oxu
