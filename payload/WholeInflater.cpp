#include "payload/WholeInflater.h"

#include <algorithm>
#include <cstring>

#include "payload/DeflateFormat.h"

namespace oxu {

namespace {

using namespace deflate;

constexpr unsigned kLongestCode = 15;

// The source's bits, the low ones of each byte first, as deflate packs them.
class BitReader {
public:
    explicit BitReader(std::span<const std::uint8_t> bytes, std::size_t at) : bytes_(bytes), at_(at) {}

    // Past the source's end it marks the source overrun, after which what it
    // reads means nothing.
    unsigned Take(unsigned count) {
        while (held_ < count) {
            if (at_ == bytes_.size()) {
                overrun_ = true;
                return 0;
            }
            hold_ |= std::uint32_t{bytes_[at_++]} << held_;
            held_ += 8;
        }
        const unsigned value = hold_ & ((1u << count) - 1);
        hold_ >>= count;
        held_ -= count;
        return value;
    }
    // The bytes after the one whose bits are being read; fewer than 8 bits
    // are ever held, all of that byte, and they are dropped.
    std::span<const std::uint8_t> WholeBytes() {
        hold_ = 0;
        held_ = 0;
        return bytes_.subspan(at_);
    }
    void Skip(std::size_t bytes) { at_ += bytes; }
    bool overrun() const { return overrun_; }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_;
    std::uint32_t hold_ = 0;
    unsigned held_ = 0;
    bool overrun_ = false;
};

// A canonical prefix code: how many codes each length has, and the symbols
// in the order of their codes.
struct Code {
    std::uint16_t count[kLongestCode + 1];
    std::uint16_t symbol[288];
};

// zlib's rules: no set may be over-subscribed, and only a set of a single
// 1-bit code, or of none, may be incomplete; the code-length code only when
// it has none.
bool Build(Code& code, const std::uint8_t* lengths, unsigned symbols, bool codeLengthCode) {
    std::fill(std::begin(code.count), std::end(code.count), 0);
    for (unsigned i = 0; i < symbols; ++i) ++code.count[lengths[i]];
    code.count[0] = 0;
    unsigned longest = kLongestCode;
    while (longest > 0 && code.count[longest] == 0) --longest;
    int left = 1;
    for (unsigned length = 1; length <= kLongestCode; ++length) {
        left = (left << 1) - code.count[length];
        if (left < 0) return false;
    }
    if (left > 0 && longest != 0 && (codeLengthCode || longest != 1)) return false;
    std::uint16_t next[kLongestCode + 2] = {};
    for (unsigned length = 1; length <= kLongestCode; ++length) next[length + 1] = next[length] + code.count[length];
    for (unsigned i = 0; i < symbols; ++i)
        if (lengths[i]) code.symbol[next[lengths[i]]++] = static_cast<std::uint16_t>(i);
    return true;
}

// The next symbol, bit by bit through the counts; -1 for a code that the set
// lacks or a source cut short.
int Decode(BitReader& bits, const Code& code) {
    int value = 0, first = 0, index = 0;
    for (unsigned length = 1; length <= kLongestCode; ++length) {
        value |= static_cast<int>(bits.Take(1));
        const int count = code.count[length];
        if (value - first < count) return bits.overrun() ? -1 : code.symbol[index + value - first];
        index += count;
        first = (first + count) << 1;
        value <<= 1;
    }
    return -1;
}

void BuildFixed(Code& literals, Code& distances) {
    std::uint8_t lengths[288];
    std::fill(lengths, lengths + 144, 8);
    std::fill(lengths + 144, lengths + 256, 9);
    std::fill(lengths + 256, lengths + 280, 7);
    std::fill(lengths + 280, lengths + 288, 8);
    Build(literals, lengths, 288, false);
    // 32 codes, as zlib builds them: the last two are refused when they occur.
    std::fill(lengths, lengths + 32, 5);
    Build(distances, lengths, 32, false);
}

bool ReadDynamicCodes(BitReader& bits, Code& literals, Code& distances) {
    const unsigned literalCount = bits.Take(5) + 257;
    const unsigned distanceCount = bits.Take(5) + 1;
    const unsigned codeLengthCount = bits.Take(4) + 4;
    if (literalCount > 286 || distanceCount > 30) return false;
    std::uint8_t codeLengths[19] = {};
    for (unsigned i = 0; i < codeLengthCount; ++i) codeLengths[kCodeLengthOrder[i]] = static_cast<std::uint8_t>(bits.Take(3));
    Code codeLengthCode;
    if (!Build(codeLengthCode, codeLengths, 19, true)) return false;

    std::uint8_t lengths[286 + 30];
    const unsigned total = literalCount + distanceCount;
    for (unsigned i = 0; i < total;) {
        const int symbol = Decode(bits, codeLengthCode);
        if (symbol < 0) return false;
        if (symbol < 16) {
            lengths[i++] = static_cast<std::uint8_t>(symbol);
            continue;
        }
        std::uint8_t value = 0;
        unsigned repeat = 0;
        if (symbol == 16) {
            if (i == 0) return false;
            value = lengths[i - 1];
            repeat = 3 + bits.Take(2);
        } else {
            repeat = symbol == 17 ? 3 + bits.Take(3) : 11 + bits.Take(7);
        }
        if (repeat > total - i) return false;
        while (repeat--) lengths[i++] = value;
    }
    if (lengths[256] == 0) return false;  // a block that could never end
    return Build(literals, lengths, literalCount, false) &&
           Build(distances, lengths + literalCount, distanceCount, false);
}

bool CopyStored(BitReader& bits, std::span<std::uint8_t> out, std::size_t& written) {
    const std::span<const std::uint8_t> rest = bits.WholeBytes();
    if (rest.size() < 4) return false;
    const unsigned length = rest[0] | rest[1] << 8;
    if (length != (~(rest[2] | rest[3] << 8) & 0xFFFFu)) return false;
    if (rest.size() - 4 < length || out.size() - written < length) return false;
    if (length) std::memcpy(out.data() + written, rest.data() + 4, length);
    written += length;
    bits.Skip(4 + length);
    return true;
}

// A compressed block's symbols up to its end, never past the target's end
// nor back before its start.
bool InflateCodes(BitReader& bits, const Code& literals, const Code& distances, std::span<std::uint8_t> out,
                  std::size_t& written) {
    for (;;) {
        const int symbol = Decode(bits, literals);
        if (symbol < 0) return false;
        if (symbol < 256) {
            if (written == out.size()) return false;
            out[written++] = static_cast<std::uint8_t>(symbol);
            continue;
        }
        if (symbol == 256) return true;
        const unsigned index = static_cast<unsigned>(symbol) - 257;
        if (index >= 29) return false;
        const std::size_t length = kLengthBase[index] + bits.Take(LengthExtraBits(index));
        const int distanceSymbol = Decode(bits, distances);
        if (distanceSymbol < 0 || distanceSymbol >= 30) return false;
        const std::size_t distance = kDistanceBase[distanceSymbol] + bits.Take(DistanceExtraBits(distanceSymbol));
        if (bits.overrun() || distance > written || length > out.size() - written) return false;
        for (const std::size_t end = written + length; written < end; ++written) out[written] = out[written - distance];
    }
}

}  // namespace

bool InflateExactly(std::span<const std::uint8_t> source, std::span<std::uint8_t> target) {
    if (source.size() < 2) return false;
    const unsigned method = source[0], flags = source[1];
    // Deflate with a window of at most 32 KiB, a sound header check, and no preset dictionary.
    if ((method & 0x0F) != 8 || (method >> 4) > 7 || (method << 8 | flags) % 31 != 0 || (flags & 0x20) != 0)
        return false;
    BitReader bits(source, 2);
    std::size_t written = 0;
    for (bool last = false; !last;) {
        last = bits.Take(1) != 0;
        const unsigned type = bits.Take(2);
        if (bits.overrun()) return false;
        if (type == 0) {
            if (!CopyStored(bits, target, written)) return false;
            continue;
        }
        Code literals, distances;
        if (type == 1)
            BuildFixed(literals, distances);
        else if (type != 2 || !ReadDynamicCodes(bits, literals, distances))
            return false;
        if (!InflateCodes(bits, literals, distances, target, written)) return false;
    }
    // The check value, big-endian, in the whole bytes after the last block.
    const std::span<const std::uint8_t> check = bits.WholeBytes();
    if (written != target.size() || check.size() < 4) return false;
    const std::uint32_t expected = std::uint32_t{check[0]} << 24 | check[1] << 16 | check[2] << 8 | check[3];
    return deflate::Adler32(1, target.data(), static_cast<std::uint32_t>(written)) == expected;
}

}  // namespace oxu
