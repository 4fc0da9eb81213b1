#include "payload/DecompressionStream.h"

#include <algorithm>

namespace oxu {

DecompressionStream::DecompressionStream(std::span<const std::uint8_t> source) : source_(source) {
    failed_ = inflateInit(&zlib_) != Z_OK;
}

DecompressionStream::~DecompressionStream() { inflateEnd(&zlib_); }

std::uint32_t DecompressionStream::Read(void* buffer, std::uint32_t count) { return Inflate(buffer, count, true); }

bool DecompressionStream::ReadToEnd() {
    std::uint8_t discarded[4096];
    while (!ended_ && !failed_)
        if (Inflate(discarded, sizeof discarded, false) < sizeof discarded && !ended_) failed_ = true;
    return !failed_;
}

std::uint32_t DecompressionStream::Inflate(void* buffer, std::uint32_t count, bool reportRefills) {
    zlib_.next_out = static_cast<Bytef*>(buffer);
    zlib_.avail_out = count;
    while (zlib_.avail_out > 0 && !ended_ && !failed_) {
        if (zlib_.avail_in == 0) {
            if (fed_ == source_.size()) break;
            const std::size_t slice = std::min(kSlice, source_.size() - fed_);
            zlib_.next_in = const_cast<Bytef*>(source_.data() + fed_);
            zlib_.avail_in = static_cast<uInt>(slice);
            fed_ += slice;
            if (reportRefills && OnProgress) OnProgress(*this);
        }
        const int result = inflate(&zlib_, Z_NO_FLUSH);
        // Once the stream has ended, trailing bytes yield nothing: the read ends short
        // rather than asking again forever. A stream that wants a preset dictionary
        // cannot be read either.
        if (result == Z_STREAM_END) ended_ = true;
        else if (result != Z_OK) failed_ = true;
    }
    return count - zlib_.avail_out;
}

}  // namespace oxu
