#pragma once
// Inflates one zlib stream (the RFC 1950 wrapper with its Adler-32 check around
// RFC 1951 data) whose bytes lie in memory and are handed over a part at a
// time. The programs carry this rather than zlib's inflate, which is six times
// its size. It stops where zlib's inflate stops: it takes in a byte only when
// it needs one of its bits, decodes the next code before it finds the output
// full, and refuses every stream that zlib refuses, so a caller that reports
// progress per part of the input reports at the same output positions.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace oxu {

class Inflater {
public:
    enum class Stop { kNeedInput, kOutputFull, kEnd, kError };

    explicit Inflater(std::span<const std::uint8_t> source);

    // Lets the inflater read the source's first `bytes` bytes.
    void Feed(std::size_t bytes) { fed_ = bytes; }
    // Source bytes taken in so far; a byte of which some bits are read counts whole.
    std::size_t Consumed() const { return next_ - bits_ / 8; }
    std::uint64_t TotalOut() const { return totalOut_; }

    // Inflates up to `room` bytes into `out` from where the last call stopped,
    // setting `written`: kOutputFull when room ran out, kNeedInput when the fed
    // bytes did, kEnd once the check value matched, kError for damage.
    Stop Run(std::uint8_t* out, std::uint32_t room, std::uint32_t& written);

private:
    static constexpr unsigned kFastBits = 10;
    // A prefix code: canonical counts and symbols, and a lookup of the codes
    // up to kFastBits long by their next bits (symbol << 4 | length; 0: none).
    struct Huffman {
        std::uint16_t count[16];
        std::uint16_t symbol[288];
        std::uint16_t fast[1u << kFastBits];
        unsigned longest;
    };
    enum class Mode : std::uint8_t {
        kHeader, kDictionary, kBlock, kStored, kCopy, kTable, kCodeLengthCode, kCodeLengths,
        kSymbol, kLiteral, kLengthExtra, kDistance, kDistanceExtra, kMatch, kCheck, kEnd, kError
    };

    Stop Inflate(std::uint8_t* window, std::uint32_t end);
    void InflateFast(std::uint8_t* window, std::uint32_t end);
    bool Fill(unsigned count);
    unsigned Bits(unsigned count) const { return hold_ & ((1u << count) - 1); }
    void Drop(unsigned count) {
        hold_ >>= count;
        bits_ -= count;
    }
    bool ReadAligned(unsigned bytes, std::uint32_t& value, bool bigEndian);
    int Decode(const Huffman& code);
    static bool Build(Huffman& code, const std::uint8_t* lengths, unsigned count, bool codeLengthCode);
    Stop Fail() {
        mode_ = Mode::kError;
        return Stop::kError;
    }

    std::span<const std::uint8_t> source_;
    std::size_t fed_ = 0;
    std::size_t next_ = 0;  // the first source byte not yet in hold_
    std::uint32_t hold_ = 0;
    unsigned bits_ = 0;
    Mode mode_ = Mode::kHeader;
    bool last_ = false;
    // The output: the last 32 KiB that a distance reaches back into, then what
    // this call inflates, before it is copied out.
    std::unique_ptr<std::uint8_t[]> window_;
    std::uint32_t filled_ = 0;
    std::uint64_t totalOut_ = 0;
    std::uint32_t adler_ = 1;
    std::uint32_t expectedAdler_ = 0;
    // The block or code in progress.
    std::uint32_t remaining_ = 0;  // a stored block's bytes still to copy
    unsigned literalCount_ = 0, distanceCount_ = 0, codeLengthCount_ = 0, lengthsRead_ = 0;
    unsigned literal_ = 0, length_ = 0, distance_ = 0, extra_ = 0;
    std::uint8_t lengths_[320];
    Huffman codeLengthCode_, literals_, distances_;
};

}  // namespace oxu
