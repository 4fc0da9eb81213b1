#include "payload/DecompressionStream.h"

#include <algorithm>

namespace oxu {

DecompressionStream::DecompressionStream(std::span<const std::uint8_t> source) : inflater_(source), source_(source) {}

std::uint32_t DecompressionStream::Read(void* buffer, std::uint32_t count) { return Inflate(buffer, count, true); }

bool DecompressionStream::ReadToEnd() {
    std::uint8_t discarded[4096];
    while (!ended_ && !failed_)
        if (Inflate(discarded, sizeof discarded, false) < sizeof discarded && !ended_) failed_ = true;
    return !failed_;
}

std::uint32_t DecompressionStream::Inflate(void* buffer, std::uint32_t count, bool reportRefills) {
    auto* out = static_cast<std::uint8_t*>(buffer);
    std::uint32_t done = 0;
    while (done < count && !ended_ && !failed_) {
        if (starved_ || inflater_.Consumed() == fed_) {
            if (fed_ == source_.size()) break;
            fed_ += std::min(kSlice, source_.size() - fed_);
            inflater_.Feed(fed_);
            starved_ = false;
            if (reportRefills && OnProgress) OnProgress(*this);
        }
        std::uint32_t written = 0;
        const Inflater::Stop stop = inflater_.Run(out + done, count - done, written);
        done += written;
        // Once the stream has ended, trailing bytes yield nothing: the read ends short
        // rather than asking again forever. A stream that wants a preset dictionary
        // cannot be read either.
        starved_ = stop == Inflater::Stop::kNeedInput;
        if (stop == Inflater::Stop::kEnd) ended_ = true;
        else if (stop == Inflater::Stop::kError) failed_ = true;
    }
    return done;
}

}  // namespace oxu
