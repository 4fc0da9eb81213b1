#pragma once
// Inflates one zlib stream (header and Adler-32 check) that lies in memory,
// feeding zlib 65536 bytes of input at a time.
#include <cstdint>
#include <functional>
#include <span>

#include <zlib.h>

namespace oxu {

class DecompressionStream {
public:
    // Starts inflating; the source must outlive the stream. EDecompressionError when zlib cannot start.
    explicit DecompressionStream(std::span<const std::uint8_t> source);
    ~DecompressionStream();
    DecompressionStream(const DecompressionStream&) = delete;
    DecompressionStream& operator=(const DecompressionStream&) = delete;

    // Inflates up to count bytes into buffer; fewer only when the input runs out
    // or the stream has ended. Corrupt data raises EDecompressionError.
    std::uint32_t Read(void* buffer, std::uint32_t count);
    // Inflates the rest of the stream, discarding it, to its end and its check value:
    // EDecompressionError when the check value is wrong or the input ends first.
    // Its refills raise no progress: nothing more is delivered.
    void ReadToEnd();
    // Bytes inflated so far.
    std::uint64_t Position() const { return zlib_.total_out; }

    // Raised right after each refill of the input, before any of it is inflated.
    std::function<void(DecompressionStream& Sender)> OnProgress;

    static constexpr std::size_t kSlice = 65536;

private:
    std::uint32_t Inflate(void* buffer, std::uint32_t count, bool reportRefills);

    z_stream zlib_{};
    std::span<const std::uint8_t> source_;
    std::size_t fed_ = 0;  // source bytes handed to zlib
    bool ended_ = false;
};

}  // namespace oxu
