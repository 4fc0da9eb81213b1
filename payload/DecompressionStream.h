#pragma once
// Inflates one zlib stream (header and Adler-32 check) that lies in memory,
// feeding the inflater 65536 bytes of input at a time.
#include <cstdint>
#include <span>

#include "payload/Inflater.h"
#include "platform/Callback.h"

namespace oxu {

class DecompressionStream {
public:
    // Starts inflating; the source must outlive the stream.
    explicit DecompressionStream(std::span<const std::uint8_t> source);
    DecompressionStream(const DecompressionStream&) = delete;
    DecompressionStream& operator=(const DecompressionStream&) = delete;

    // Inflates up to count bytes into buffer; fewer only when the input runs out,
    // the stream has ended, or the data is corrupt, which sets Failed().
    std::uint32_t Read(void* buffer, std::uint32_t count);
    // Inflates the rest of the stream, discarding it, to its end and its check value:
    // false, and Failed(), when the check value is wrong or the input ends first.
    // Its refills raise no progress: nothing more is delivered.
    bool ReadToEnd();
    // The data is damaged: the stream yields nothing more.
    bool Failed() const { return failed_; }
    // Bytes inflated so far.
    std::uint64_t Position() const { return inflater_.TotalOut(); }

    // Raised right after each refill of the input, before any of it is inflated.
    Callback<void(DecompressionStream& Sender)> OnProgress;

    static constexpr std::size_t kSlice = 65536;

private:
    std::uint32_t Inflate(void* buffer, std::uint32_t count, bool reportRefills);

    Inflater inflater_;
    std::span<const std::uint8_t> source_;
    std::size_t fed_ = 0;  // source bytes handed to the inflater
    bool starved_ = false;  // the inflater needs more than it was fed
    bool ended_ = false;
    bool failed_ = false;
};

}  // namespace oxu
