/*
 * Decodes a zlib stream held in memory and fed in parts, as a state machine that can stop at a
 * step and go on with the next call. Run slides the window, lets Inflate decode into it, then
 * copies the new bytes out and adds them to the Adler-32 sum. Inflate takes one step per mode_ and
 * hands runs of symbols to InflateFast while input and room are ample. They share hold_, bits_ and
 * next_: the source's bits are taken lowest first, and those of hold_ above bits_ are zero. Build
 * must fill a code before Decode reads it.
 */
#include "payload/Inflater.h"

#include <algorithm>
#include <cstring>

#include "payload/DeflateFormat.h"

namespace oxu {

namespace {

using namespace deflate;

// The farthest a distance reaches: the last distance symbol's base 24577 plus 13 extra bits, at
// most 8191, is 32768.
constexpr std::uint32_t kHistory = 32768;
// History and room to inflate into: the history moves back once per 128 KiB.
constexpr std::uint32_t kWindowBytes = 5 * kHistory;

enum : int { kNeedsInput = -1, kInvalidCode = -2 };

}  // namespace

Inflater::Inflater(std::span<const std::uint8_t> source)
    : source_(source), window_(new std::uint8_t[kWindowBytes]) {}

Inflater::Stop Inflater::Run(std::uint8_t* out, std::uint32_t room, std::uint32_t& written) {
    written = 0;
    for (;;) {
        // At least 32 KiB must be free before each round. With filled_ at 140000, bytes 107232 to
        // 139999 move to the front and filled_ becomes 32768, so distances, which count back from
        // filled_, still hold.
        if (kWindowBytes - filled_ < kHistory) {
            std::memmove(window_.get(), window_.get() + filled_ - kHistory, kHistory);
            filled_ = kHistory;
        }
        const std::uint32_t start = filled_;
        const Stop stop = Inflate(window_.get(), start + std::min(room - written, kWindowBytes - start));
        const std::uint32_t produced = filled_ - start;
        std::memcpy(out + written, window_.get() + start, produced);
        adler_ = Adler32(adler_, window_.get() + start, produced);
        written += produced;
        totalOut_ += produced;
        if (stop == Stop::kOutputFull && written < room) continue;  // only the window was full
        // Compared only here, since the sum must first take in the bytes of this last round. Fail
        // also sets the mode, so later calls report the error too.
        if (stop == Stop::kEnd && adler_ != expectedAdler_) return Fail();
        return stop;
    }
}

// Takes in no more bytes than `count` bits need. When the fed bytes end early, those already taken
// stay in hold_, so the caller can simply try again later.
bool Inflater::Fill(unsigned count) {
    while (bits_ < count) {
        if (next_ == fed_) return false;
        hold_ |= std::uint32_t{source_[next_++]} << bits_;
        bits_ += 8;
    }
    return true;
}

// Skips to the next byte boundary, gives back the whole bytes held, and reads
// `bytes` bytes straight from the source.
bool Inflater::ReadAligned(unsigned bytes, std::uint32_t& value, bool bigEndian) {
    // With 13 bits held, one whole byte goes back and the other 5 bits are skipped. If too few
    // bytes are fed, nothing is left in the hold, so a repeated call starts from the same
    // boundary.
    next_ -= bits_ / 8;
    hold_ = 0;
    bits_ = 0;
    if (fed_ - next_ < bytes) return false;
    value = 0;
    for (unsigned i = 0; i < bytes; ++i) {
        const std::uint32_t byte = source_[next_++];
        value = bigEndian ? value << 8 | byte : value | byte << (8 * i);
    }
    return true;
}

// The next symbol of `code`, once all of its bits are fed.
int Inflater::Decode(const Huffman& code) {
    while (bits_ <= 24 && next_ < fed_) {
        hold_ |= std::uint32_t{source_[next_++]} << bits_;
        bits_ += 8;
    }
    const unsigned entry = code.fast[hold_ & ((1u << kFastBits) - 1)];
    if (const unsigned length = entry & 15) {
        // Missing bits read as zeros and may pick a wrong entry, but a code that fits in the bits
        // held is found whatever follows it, so a longer length surely means that more input is
        // needed.
        if (length > bits_) return kNeedsInput;
        Drop(length);
        return static_cast<int>(entry >> 4);
    }
    // A longer code, or none: bit by bit through the canonical counts. zlib
    // refuses a code missing from an incomplete set after its first bit.
    int value = 0, first = 0, index = 0;
    // `first` is the lowest code of this length and `index` the number of shorter codes. With one
    // code of 1 bit, one of 2 and two of 3, the bits 1, 1, 0 give value 1, then 3, then 6; only at
    // length 3, where `first` is 6 and `index` 2, does the value fall within the count, and the
    // result is symbol[2].
    for (unsigned length = 1; length <= std::max(code.longest, 1u); ++length) {
        if (length > bits_) return kNeedsInput;
        value |= static_cast<int>(hold_ >> (length - 1) & 1);
        const int count = code.count[length];
        if (value - count < first) {
            Drop(length);
            return code.symbol[index + value - first];
        }
        index += count;
        first = (first + count) << 1;
        value <<= 1;
    }
    return kInvalidCode;
}

// zlib's rules: no set may be over-subscribed, only a set of one 1-bit code
// (or none) may be incomplete, and a code-length code with no codes at all
// reads every length as 0 from one bit.
bool Inflater::Build(Huffman& code, const std::uint8_t* lengths, unsigned count, bool codeLengthCode) {
    std::fill(std::begin(code.count), std::end(code.count), 0);
    std::fill(std::begin(code.fast), std::end(code.fast), 0);
    for (unsigned symbol = 0; symbol < count; ++symbol) ++code.count[lengths[symbol]];
    code.count[0] = 0;
    code.longest = 15;
    while (code.longest && !code.count[code.longest]) --code.longest;
    if (code.longest == 0) {
        // The entry 1 is symbol 0 with length 1. All lengths then come out as 0, and the stream is
        // refused at the missing end-of-block code, after their bits are read.
        if (codeLengthCode) std::fill(std::begin(code.fast), std::end(code.fast), 1);
        return true;
    }
    // Codes still free at each length: the number doubles with each bit and the codes of that
    // length come off. Counts of 1, 1 and 2 for lengths 1 to 3 leave 1, 1 and 0, a complete set.
    int left = 1;
    std::uint16_t offsets[16];
    offsets[1] = 0;
    for (unsigned length = 1; length < 16; ++length) {
        left = (left << 1) - code.count[length];
        if (left < 0) return false;
        if (length < 15) offsets[length + 1] = offsets[length] + code.count[length];
    }
    if (left > 0 && (codeLengthCode || code.longest != 1)) return false;
    for (unsigned symbol = 0; symbol < count; ++symbol)
        if (lengths[symbol]) code.symbol[offsets[lengths[symbol]]++] = static_cast<std::uint16_t>(symbol);

    unsigned next = 0, index = 0;
    for (unsigned length = 1; length <= kFastBits; ++length, next <<= 1) {
        for (unsigned n = 0; n < code.count[length]; ++n, ++next, ++index) {
            unsigned reversed = 0;
            // The first bit of a code arrives as the lowest in the hold, so the table is indexed
            // by the code reversed. Code 110 becomes 011, and its entry is repeated at 3, 11, 19
            // and so on, each place whose low three bits match.
            for (unsigned bit = 0; bit < length; ++bit) reversed |= (next >> bit & 1) << (length - 1 - bit);
            for (unsigned at = reversed; at < (1u << kFastBits); at += 1u << length)
                code.fast[at] = static_cast<std::uint16_t>(code.symbol[index] << 4 | length);
        }
    }
    return true;
}

// Inflates into the window up to `end`. Each case completes its step, or
// stops where the next call takes it up again.
// Whole symbols while neither the fed input nor the room can run out within
// one, with the reader's state in locals: the bulk of a stream. It leaves
// what it cannot finish (a long code, damage, a block's end) to Inflate.
void Inflater::InflateFast(std::uint8_t* window, std::uint32_t end) {
    constexpr unsigned kMask = (1u << kFastBits) - 1;
    // One symbol takes at most 48 bits, after refills of the hold to 32.
    constexpr std::size_t kMostBytes = 10;
    const std::uint8_t* in = source_.data() + next_;
    const std::uint8_t* const inEnd = source_.data() + fed_;
    std::uint8_t* out = window + filled_;
    std::uint8_t* const outEnd = window + end;
    std::uint32_t hold = hold_;
    unsigned bits = bits_;
    const auto refill = [&] {
        while (bits <= 24) {
            hold |= std::uint32_t{*in++} << bits;
            bits += 8;
        }
    };
    while (inEnd - in >= static_cast<std::ptrdiff_t>(kMostBytes) && outEnd - out >= 258) {
        refill();
        const unsigned entry = literals_.fast[hold & kMask];
        const unsigned length = entry & 15, symbol = entry >> 4;
        if (length == 0 || symbol > 285) break;
        hold >>= length;
        bits -= length;
        if (symbol < 256) {
            *out++ = static_cast<std::uint8_t>(symbol);
            continue;
        }
        if (symbol == 256) {
            mode_ = Mode::kBlock;
            break;
        }
        const unsigned index = symbol - 257;
        const unsigned lengthExtra = LengthExtraBits(index);
        unsigned count = kLengthBase[index] + (hold & ((1u << lengthExtra) - 1));
        hold >>= lengthExtra;
        bits -= lengthExtra;
        refill();
        const unsigned distanceEntry = distances_.fast[hold & kMask];
        const unsigned distanceLength = distanceEntry & 15, distanceSymbol = distanceEntry >> 4;
        if (distanceLength == 0 || distanceSymbol > 29) {
            // The length and its extra bits are used up, so they are kept in length_ and Inflate
            // goes on at the distance, whose bits are still held.
            length_ = count;
            mode_ = Mode::kDistance;
            break;
        }
        hold >>= distanceLength;
        bits -= distanceLength;
        refill();
        const unsigned distanceExtra = DistanceExtraBits(distanceSymbol);
        const unsigned distance = kDistanceBase[distanceSymbol] + (hold & ((1u << distanceExtra) - 1));
        hold >>= distanceExtra;
        bits -= distanceExtra;
        if (distance > static_cast<std::uint32_t>(out - window)) {
            mode_ = Mode::kError;
            break;
        }
        // A distance below the count repeats what was just written: distance 2 after "ab" with
        // count 5 gives "ababa".
        for (const std::uint8_t* from = out - distance; count; --count) *out++ = *from++;
    }
    // Every way out of the loop comes here, or the bits and bytes used in the locals would be
    // lost. Whole bytes left over stay in hold_.
    next_ = static_cast<std::size_t>(in - source_.data());
    hold_ = hold;
    bits_ = bits;
    filled_ = static_cast<std::uint32_t>(out - window);
}

Inflater::Stop Inflater::Inflate(std::uint8_t* window, std::uint32_t end) {
    for (;;) {
        switch (mode_) {
        case Mode::kHeader: {
            std::uint32_t header;
            if (!ReadAligned(2, header, true)) return Stop::kNeedInput;
            // The check, deflate, and a window of at most 32 KiB.
            if (header % 31 || (header >> 8 & 15) != 8 || header >> 12 > 7) return Fail();
            mode_ = header & 0x20 ? Mode::kDictionary : Mode::kBlock;
            break;
        }
        case Mode::kDictionary: {
            // zlib reads the dictionary's identifier, then asks for a dictionary that no one has.
            std::uint32_t identifier;
            if (!ReadAligned(4, identifier, true)) return Stop::kNeedInput;
            return Fail();
        }
        case Mode::kBlock:
            if (last_) {
                mode_ = Mode::kCheck;
                break;
            }
            // All three bits must be there before last_ is set: otherwise the next call would find
            // it set and go to the check value without reading the block.
            if (!Fill(3)) return Stop::kNeedInput;
            last_ = Bits(1);
            switch (Bits(3) >> 1) {
            case 0: mode_ = Mode::kStored; break;
            case 1: {
                // The sets take in symbols 286 and 287 and distances 30 and 31, which no valid
                // stream uses, because Build refuses an incomplete set; they are refused when
                // decoded.
                std::uint8_t fixed[288 + 32];
                std::fill(fixed, fixed + 144, 8);
                std::fill(fixed + 144, fixed + 256, 9);
                std::fill(fixed + 256, fixed + 280, 7);
                std::fill(fixed + 280, fixed + 288, 8);
                std::fill(fixed + 288, fixed + 320, 5);
                Build(literals_, fixed, 288, false);
                Build(distances_, fixed + 288, 32, false);
                mode_ = Mode::kSymbol;
                break;
            }
            case 2: mode_ = Mode::kTable; break;
            default: return Fail();
            }
            Drop(3);
            break;
        case Mode::kStored: {
            std::uint32_t lengths;
            if (!ReadAligned(4, lengths, false)) return Stop::kNeedInput;
            // The length and its complement: bytes 05 00 FA FF read as 0xFFFA0005, and 0xFFFA ^
            // 0xFFFF is 5.
            if ((lengths & 0xFFFF) != ((lengths >> 16) ^ 0xFFFF)) return Fail();
            remaining_ = lengths & 0xFFFF;
            mode_ = Mode::kCopy;
            break;
        }
        case Mode::kCopy: {
            if (remaining_ == 0) {
                mode_ = Mode::kBlock;
                break;
            }
            // The hold is empty after ReadAligned, so the bytes can be copied straight from next_.
            // With both input and room used up, the full output is reported.
            const auto count =
                static_cast<std::uint32_t>(std::min<std::size_t>({remaining_, fed_ - next_, end - filled_}));
            if (count == 0) return filled_ == end ? Stop::kOutputFull : Stop::kNeedInput;
            std::memcpy(window + filled_, source_.data() + next_, count);
            next_ += count;
            filled_ += count;
            remaining_ -= count;
            break;
        }
        case Mode::kTable:
            if (!Fill(14)) return Stop::kNeedInput;
            literalCount_ = Bits(5) + 257;
            distanceCount_ = (Bits(10) >> 5) + 1;
            codeLengthCount_ = (Bits(14) >> 10) + 4;
            Drop(14);
            // Keeps the lengths within lengths_: at most 286 + 30 = 316 of its 320.
            if (literalCount_ > 286 || distanceCount_ > 30) return Fail();
            lengthsRead_ = 0;
            mode_ = Mode::kCodeLengthCode;
            break;
        case Mode::kCodeLengthCode:
            for (; lengthsRead_ < codeLengthCount_; ++lengthsRead_) {
                if (!Fill(3)) return Stop::kNeedInput;
                lengths_[kCodeLengthOrder[lengthsRead_]] = static_cast<std::uint8_t>(Bits(3));
                Drop(3);
            }
            // Clears what an earlier block left in lengths_. Build copies what it needs, so the
            // array is free for the real lengths afterwards.
            for (; lengthsRead_ < 19; ++lengthsRead_) lengths_[kCodeLengthOrder[lengthsRead_]] = 0;
            if (!Build(codeLengthCode_, lengths_, 19, true)) return Fail();
            lengthsRead_ = 0;
            mode_ = Mode::kCodeLengths;
            break;
        case Mode::kCodeLengths: {
            const unsigned total = literalCount_ + distanceCount_;
            while (lengthsRead_ < total) {
                // A repeat is taken only with its count's bits.
                const std::uint32_t hold = hold_;
                const unsigned bits = bits_;
                const std::size_t next = next_;
                const int symbol = Decode(codeLengthCode_);
                if (symbol == kNeedsInput) return Stop::kNeedInput;
                // kInvalidCode cannot come here: Build accepts only a complete code-length code,
                // or fills the whole table when it is empty.
                if (symbol < 16) {
                    lengths_[lengthsRead_++] = static_cast<std::uint8_t>(symbol);
                    continue;
                }
                const unsigned extra = symbol == 16 ? 2 : symbol == 17 ? 3 : 7;
                if (!Fill(extra)) {
                    hold_ = hold;
                    bits_ = bits;
                    next_ = next;
                    return Stop::kNeedInput;
                }
                if (symbol == 16 && lengthsRead_ == 0) return Fail();
                const std::uint8_t length = symbol == 16 ? lengths_[lengthsRead_ - 1] : 0;
                // Symbol 16 repeats the last length 3 to 6 times, 17 gives 3 to 10 zeros and 18
                // gives 11 to 138: with extra bits of 5, 16 zeros.
                const unsigned repeat = (symbol == 18 ? 11 : 3) + Bits(extra);
                Drop(extra);
                if (lengthsRead_ + repeat > total) return Fail();
                std::fill(lengths_ + lengthsRead_, lengths_ + lengthsRead_ + repeat, length);
                lengthsRead_ += repeat;
            }
            if (lengths_[256] == 0) return Fail();
            if (!Build(literals_, lengths_, literalCount_, false) ||
                !Build(distances_, lengths_ + literalCount_, distanceCount_, false))
                return Fail();
            mode_ = Mode::kSymbol;
            break;
        }
        case Mode::kSymbol: {
            InflateFast(window, end);
            if (mode_ != Mode::kSymbol) break;
            const int symbol = Decode(literals_);
            if (symbol == kNeedsInput) return Stop::kNeedInput;
            if (symbol == kInvalidCode || symbol > 285) return Fail();
            if (symbol < 256) {
                // The literal waits in its own mode, so a full output does not make the next call
                // decode it again.
                literal_ = static_cast<unsigned>(symbol);
                mode_ = Mode::kLiteral;
            } else if (symbol == 256) {
                mode_ = Mode::kBlock;
            } else {
                const unsigned index = static_cast<unsigned>(symbol) - 257;
                length_ = kLengthBase[index];
                extra_ = LengthExtraBits(index);
                mode_ = Mode::kLengthExtra;
            }
            break;
        }
        case Mode::kLiteral:
            if (filled_ == end) return Stop::kOutputFull;
            window[filled_++] = static_cast<std::uint8_t>(literal_);
            mode_ = Mode::kSymbol;
            break;
        case Mode::kLengthExtra:
            if (!Fill(extra_)) return Stop::kNeedInput;
            length_ += Bits(extra_);
            Drop(extra_);
            mode_ = Mode::kDistance;
            break;
        case Mode::kDistance: {
            const int symbol = Decode(distances_);
            if (symbol == kNeedsInput) return Stop::kNeedInput;
            if (symbol == kInvalidCode || symbol > 29) return Fail();
            const auto index = static_cast<unsigned>(symbol);
            distance_ = kDistanceBase[index];
            extra_ = DistanceExtraBits(index);
            mode_ = Mode::kDistanceExtra;
            break;
        }
        case Mode::kDistanceExtra:
            if (!Fill(extra_)) return Stop::kNeedInput;
            distance_ += Bits(extra_);
            Drop(extra_);
            mode_ = Mode::kMatch;
            break;
        case Mode::kMatch: {
            // A match may be split over calls: with room for 100 of 258 bytes, 158 stay in length_
            // and the copy goes on from the same distance, which the history kept by Run still
            // covers.
            const std::uint32_t count = std::min(length_, end - filled_);
            if (count == 0) return Stop::kOutputFull;
            // The window holds all that came before, up to 32 KiB; zlib looks
            // only once there is room.
            if (distance_ > filled_) return Fail();
            // Byte by byte: a match may overlap what it copies.
            const std::uint8_t* from = window + filled_ - distance_;
            for (std::uint8_t* to = window + filled_; to != window + filled_ + count;) *to++ = *from++;
            filled_ += count;
            length_ -= count;
            if (length_ == 0) mode_ = Mode::kSymbol;
            break;
        }
        case Mode::kCheck:
            if (!ReadAligned(4, expectedAdler_, true)) return Stop::kNeedInput;
            mode_ = Mode::kEnd;
            [[fallthrough]];
        case Mode::kEnd: return Stop::kEnd;
        case Mode::kError: return Stop::kError;
        }
    }
}

}  // namespace oxu
