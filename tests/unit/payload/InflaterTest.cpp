// The inflater against zlib's inflate, fed and read as the extraction feeds and
// reads them: the same bytes, the same progress positions, the same verdicts.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <zlib.h>

#include "payload/DecompressionStream.h"
#include "payload/Inflater.h"
#include "payload/WholeInflater.h"

namespace oxu {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The same size and seed give the same bytes on each run, so a failing case can be repeated from
// its seed alone.
Bytes Noise(std::size_t size, std::uint32_t seed) {
    Bytes bytes(size);
    for (auto& b : bytes) {
        seed = seed * 1664525u + 1013904223u;
        // The top byte is taken because the low bits of such a generator repeat quickly:
        // multiplier and increment are both odd, so the lowest bit merely alternates.
        b = static_cast<std::uint8_t>(seed >> 24);
    }
    return bytes;
}

// Words drawn at random: dynamic blocks with long and short codes and far matches.
Bytes Prose(std::size_t size, std::uint32_t seed) {
    static const char* const kWords[] = {"level", "editor", "the ", "OXU ", "sound", "\n", "map", "tile", "of ",
                                         "resource", "Ωmega", "x", "qz", "0123456789", "  ", "setup"};
    std::string text;
    while (text.size() < size) {
        seed = seed * 1664525u + 1013904223u;
        // The top four bits give 0 to 15, one index for each of the sixteen words, so the table
        // and the shift must change together.
        text += kWords[seed >> 28];
        // The low byte runs through all 256 values before it repeats, so one word in 256 is
        // followed by the seed's digits, which break up the repeated words.
        if ((seed & 0xFF) == 7) text += std::to_string(seed);
    }
    // The last word can overshoot, so the text is cut to the exact size, if need be inside a word
    // or inside the two-byte Ω.
    return {text.begin(), text.begin() + static_cast<std::ptrdiff_t>(size)};
}

// Window bits of 15 give a 32 KiB window and the zlib wrapping: a two-byte header in front and a
// four-byte Adler-32 check value behind.
Bytes Compress(const Bytes& data, int level, int strategy = Z_DEFAULT_STRATEGY) {
    z_stream z{};
    EXPECT_EQ(deflateInit2(&z, level, Z_DEFLATED, 15, 9, strategy), Z_OK);
    // deflateBound comes after deflateInit2 because it takes the chosen settings into account;
    // with that much room a single Z_FINISH call reaches the end of the stream.
    Bytes stream(deflateBound(&z, static_cast<uLong>(data.size())));
    z.next_in = const_cast<Bytef*>(data.data());
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = stream.data();
    z.avail_out = static_cast<uInt>(stream.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    stream.resize(z.total_out);
    deflateEnd(&z);
    return stream;
}

// What a reader sees: each read's count, whether it failed, and the output
// positions of the progress reports before it; then the verdict of the rest.
struct Trace {
    std::vector<std::string> reads;
    Bytes output;
    bool restWasSound = false;
    bool operator==(const Trace&) const = default;
};

// GoogleTest finds this through the argument's namespace when a comparison fails. It prints counts
// and at most twelve reads, since a trace can hold hundreds of thousands of bytes.
void PrintTo(const Trace& trace, std::ostream* out) {
    *out << trace.reads.size() << " reads, " << trace.output.size() << " bytes, rest "
         << (trace.restWasSound ? "sound" : "refused");
    for (std::size_t i = 0; i < trace.reads.size() && i < 12; ++i) *out << "\n  " << trace.reads[i];
}

// The extraction's former stream over zlib, as the reference.
class ZlibStream {
public:
    // Keeps a reference, so the source must outlive the stream. The zeroed z_stream selects zlib's
    // default allocator and starts with no input, so the first Read fetches a slice.
    explicit ZlibStream(const Bytes& source) : source_(source) { failed_ = inflateInit(&zlib_) != Z_OK; }
    ~ZlibStream() { inflateEnd(&zlib_); }
    bool Failed() const { return failed_; }
    std::uint64_t Position() const { return zlib_.total_out; }
    std::vector<std::uint64_t> reports;

    // Returns fewer bytes than asked when the stream ends, fails or runs out of source. Running
    // out is not marked as a failure here; ReadToEnd decides on that.
    std::uint32_t Read(void* buffer, std::uint32_t count, bool report = true) {
        zlib_.next_out = static_cast<Bytef*>(buffer);
        zlib_.avail_out = count;
        while (zlib_.avail_out > 0 && !ended_ && !failed_) {
            if (zlib_.avail_in == 0) {
                if (fed_ == source_.size()) break;
                // The slice size is the tested stream's own constant, because the report positions
                // depend on where one slice stops and the next is fetched.
                const std::size_t slice = std::min(DecompressionStream::kSlice, source_.size() - fed_);
                zlib_.next_in = const_cast<Bytef*>(source_.data() + fed_);
                zlib_.avail_in = static_cast<uInt>(slice);
                fed_ += slice;
                // Reported before the new slice is inflated, so the position counts the output of
                // earlier slices and the first report is at 0.
                if (report) reports.push_back(Position());
            }
            // A result other than Z_OK or Z_STREAM_END is a failure, and so is Z_NEED_DICT, since
            // no dictionary is ever supplied.
            const int result = inflate(&zlib_, Z_NO_FLUSH);
            if (result == Z_STREAM_END) ended_ = true;
            else if (result != Z_OK) failed_ = true;
        }
        return count - zlib_.avail_out;
    }

    bool ReadToEnd() {
        std::uint8_t discarded[4096];
        // A short read without the end of the stream means that the source ran out, which turns a
        // cut stream into a refused one.
        while (!ended_ && !failed_)
            if (Read(discarded, sizeof discarded, false) < sizeof discarded && !ended_) failed_ = true;
        return !failed_;
    }

private:
    z_stream zlib_{};
    const Bytes& source_;
    std::size_t fed_ = 0;
    bool ended_ = false;
    bool failed_ = false;
};

// Drives either stream through the same calls, so two traces differ only where the streams do. The
// chunk must be above 0, or a read of nothing would never count as short.
template <typename Stream>
Trace Follow(Stream& stream, std::vector<std::uint64_t>& reports, std::uint32_t chunk) {
    Trace trace;
    Bytes buffer(chunk);
    for (;;) {
        reports.clear();
        const std::uint32_t n = stream.Read(buffer.data(), chunk);
        // A stream that fits in one slice and holds more than 4096 bytes begins with "4096 reports
        // 0" when read 4096 at a time.
        std::string read = std::to_string(n) + (stream.Failed() ? " failed" : "") + " reports";
        for (const auto at : reports) read += " " + std::to_string(at);
        trace.reads.push_back(read);
        trace.output.insert(trace.output.end(), buffer.begin(), buffer.begin() + n);
        // A full read does not show the end, so content that is an exact multiple of the chunk
        // takes one more read, which returns 0.
        if (n < chunk || stream.Failed()) break;
    }
    // The read lines are already built, so a report made while the rest is read cannot change the
    // trace.
    trace.restWasSound = stream.ReadToEnd();
    return trace;
}

Trace ThroughZlib(const Bytes& source, std::uint32_t chunk) {
    ZlibStream stream(source);
    return Follow(stream, stream.reports, chunk);
}

Trace ThroughInflater(const Bytes& source, std::uint32_t chunk) {
    DecompressionStream stream(source);
    std::vector<std::uint64_t> reports;
    stream.OnProgress = [&](DecompressionStream& sender) { reports.push_back(sender.Position()); };
    return Follow(stream, reports, chunk);
}

void ExpectAsZlib(const Bytes& source, const std::string& what, std::initializer_list<std::uint32_t> chunks) {
    for (const std::uint32_t chunk : chunks)
        EXPECT_EQ(ThroughInflater(source, chunk), ThroughZlib(source, chunk)) << what << ", read " << chunk << " at a time";
}

TEST(Inflater, SoundStreamsOverManySlicesGiveZlibsBytesAndReports) {
    const Bytes prose = Prose(700000, 1);
    Bytes mixed = Prose(150000, 2);
    const Bytes noise = Noise(300000, 3);
    mixed.insert(mixed.end(), noise.begin(), noise.end());
    mixed.resize(mixed.size() + 70000, 0x5A);  // one long run: matches at distance 1
    const struct {
        const char* what;
        Bytes stream;
    } cases[] = {
        {"prose, level 9: dynamic blocks", Compress(prose, 9)},
        {"prose, level 1", Compress(prose, 1)},
        {"prose, fixed codes only", Compress(Prose(400000, 4), 6, Z_FIXED)},
        {"noise: stored blocks", Compress(noise, 9)},
        {"level 0: stored blocks only", Compress(Prose(200000, 5), 0)},
        {"prose, noise and a run", Compress(mixed, 9)},
        {"Huffman codes only", Compress(prose, 9, Z_HUFFMAN_ONLY)},
        {"empty", Compress({}, 9)},
        {"one byte", Compress({0x42}, 9)},
    };
    // The read sizes move the points where output space runs out and decoding must pause. 1000003
    // exceeds the largest content, 700000 bytes, so there a single read must span all the slices.
    for (const auto& c : cases) ExpectAsZlib(c.stream, c.what, {61440, 4096, 65536, 1000003});
    // Two sides that both refused the stream would also agree, so one result is held against the
    // original content.
    EXPECT_EQ(ThroughInflater(cases[0].stream, 61440).output, prose);
}

TEST(Inflater, CutDamagedAndTrailedStreamsStopWhereZlibStops) {
    const Bytes stream = Compress(Prose(400000, 6), 9);
    // The size must not exceed the stream's, as the iterators are not checked; the largest fixed
    // cut is 100001.
    const auto cut = [&](std::size_t size) { return Bytes(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(size)); };
    Bytes trailed = stream;
    trailed.insert(trailed.end(), 70000, 0x42);
    Bytes wrongCheck = stream;
    // The last byte belongs to the Adler-32, so all the output is still produced and just the
    // final verdict changes.
    wrongCheck.back() ^= 1;
    // A header is sound when its two bytes, read as one big-endian number, divide by 31. 0x78BB is
    // 31 * 997 with the dictionary bit 0x20 set, while 0x789D leaves 1. 0x7918 and 0x8898 do
    // divide, so they are refused for method 9 and for a 64 KiB window. In 0x07 the lowest bit
    // marks the final block and the next two give type 3. The stored length 5 needs the complement
    // 0xFFFA, but 0xF0FA follows.
    const struct {
        const char* what;
        Bytes stream;
    } cases[] = {
        {"cut at a slice's end", cut(65536)},
        {"cut mid-slice", cut(100001)},
        {"cut in the check value", cut(stream.size() - 2)},
        {"cut after the header", cut(2)},
        {"nothing at all", {}},
        {"bytes after the end", trailed},
        {"wrong check value", wrongCheck},
        {"a dictionary wanted", {0x78, 0xBB, 0, 0, 0, 1, 0x03, 0x00}},
        {"a dictionary wanted, cut in its identifier", {0x78, 0xBB, 0, 0}},
        {"header check wrong", {0x78, 0x9D, 0x03, 0x00}},
        {"not deflate", {0x79, 0x18, 0x03, 0x00}},
        {"window over 32 KiB", {0x88, 0x98, 0x03, 0x00}},
        {"block type 3", {0x78, 0x9C, 0x07, 0x00}},
        {"stored lengths that disagree", {0x78, 0x9C, 0x01, 0x05, 0x00, 0xFA, 0xF0, 1, 2, 3, 4, 5}},
    };
    for (const auto& c : cases) ExpectAsZlib(c.stream, c.what, {61440, 7});
    // About forty places spread over the stream, each with two bits flipped. Whether the damage
    // breaks a code or just the check value, both sides must stop after the same output.
    for (std::size_t at = 1000; at < stream.size(); at += stream.size() / 40) {
        Bytes damaged = stream;
        damaged[at] ^= 0x24;
        ExpectAsZlib(damaged, "flip at " + std::to_string(at), {61440});
    }
}

// Every flip of a small stream, and streams of random bytes behind a sound
// header: each rule of zlib's about code sets, repeats, distances and symbols.
TEST(Inflater, EveryFlipAndRandomDataMeetZlibsVerdicts) {
    // The number of flips and the cost of decoding each both grow with the stream, so the running
    // time grows with the square of the content's size.
    const Bytes stream = Compress(Prose(3000, 7), 9);
    for (std::size_t at = 0; at < stream.size(); ++at)
        for (const std::uint8_t mask : {0x01, 0x08, 0x40}) {
            // Reading one byte at a time makes the decoder pause after each output byte, also in
            // the middle of a match.
            Bytes damaged = stream;
            damaged[at] ^= mask;
            ExpectAsZlib(damaged, "flip " + std::to_string(mask) + " at " + std::to_string(at), {61440, 1});
        }
    for (std::uint32_t seed = 1; seed <= 4000; ++seed) {
        // Lengths run from 40 to 239 bytes, and the seed in the failure message is enough to build
        // the stream again.
        Bytes random = Noise(40 + seed % 200, seed);
        random[0] = 0x78;
        random[1] = 0xDA;
        // Mostly dynamic blocks, whose tables hold the most rules.
        if (seed % 4) random[2] = static_cast<std::uint8_t>((random[2] & ~6) | 4);
        ExpectAsZlib(random, "random stream " + std::to_string(seed), {61440});
    }
}

// zlib's verdict on a whole stream: its output when the stream ends soundly.
std::optional<Bytes> ThroughZlibWhole(const Bytes& source) {
    z_stream z{};
    EXPECT_EQ(inflateInit(&z), Z_OK);
    // The room must exceed the output of whatever stream is tested: one that does not fit ends
    // without Z_STREAM_END and would pass for a refusal. The largest content compressed for these
    // tests is 70000 bytes.
    Bytes output(1 << 20);
    z.next_in = const_cast<Bytef*>(source.data());
    z.avail_in = static_cast<uInt>(source.size());
    z.next_out = output.data();
    z.avail_out = static_cast<uInt>(output.size());
    const int result = inflate(&z, Z_FINISH);
    output.resize(z.total_out);
    inflateEnd(&z);
    if (result != Z_STREAM_END) return std::nullopt;
    return output;
}

// The translations' inflater takes a stream whole into a target of the size
// it expects: it agrees with zlib, for a target of zlib's output's size and
// one byte either side.
void ExpectWholeAsZlib(const Bytes& source, const std::string& what) {
    const std::optional<Bytes> zlib = ThroughZlibWhole(source);
    // A refused stream has no size to aim at, so 300 merely stands in; 300, 301 and 299 must then
    // all be refused.
    const std::size_t size = zlib ? zlib->size() : 300;
    // Content of 5000 bytes is tried with 5000, 5001 and 4999. For empty content the subtraction
    // takes away 0, giving 0, 1 and 0 instead of wrapping round to a huge size.
    for (const std::size_t targetSize : {size, size + 1, size - (size > 0)}) {
        // A fresh zeroed target for each size keeps bytes of an earlier round from satisfying the
        // comparison.
        Bytes target(targetSize);
        const bool inflated = InflateExactly(source, target);
        EXPECT_EQ(inflated, zlib && targetSize == zlib->size()) << what << ", target " << targetSize;
        if (inflated && zlib) {
            EXPECT_EQ(target, *zlib) << what;
        }
    }
}

TEST(WholeInflater, EveryKindOfBlockGivesZlibsBytes) {
    // A stored block's length has 16 bits, at most 65535, so 70000 bytes need more than one block.
    // Z_RLE limits matches to distance 1, where a copy reads bytes that it has just written
    // itself.
    const struct {
        const char* what;
        Bytes content;
        int level;
        int strategy;
    } kCases[] = {
        {"nothing", {}, 9, Z_DEFAULT_STRATEGY},
        {"dynamic blocks", Prose(70000, 3), 9, Z_DEFAULT_STRATEGY},
        {"fixed blocks", Prose(5000, 4), 9, Z_FIXED},
        {"stored blocks over 64 KiB", Noise(70000, 5), 0, Z_DEFAULT_STRATEGY},
        {"incompressible, stored by choice", Noise(3000, 6), 9, Z_DEFAULT_STRATEGY},
        {"long runs", Bytes(40000, 'a'), 9, Z_RLE},
        {"Huffman codes alone", Prose(5000, 8), 9, Z_HUFFMAN_ONLY},
    };
    for (const auto& c : kCases) {
        const Bytes stream = Compress(c.content, c.level, c.strategy);
        ExpectWholeAsZlib(stream, c.what);
        // Agreement with zlib would also hold if both refused, so success and the original bytes
        // are demanded as well.
        Bytes target(c.content.size());
        EXPECT_TRUE(InflateExactly(stream, target)) << c.what;
        EXPECT_EQ(target, c.content) << c.what;
        // Cuts of 1 and 4 bytes take part or all of the check value and leave the compressed data
        // whole. Even the stream of empty content has 8 bytes, enough for each cut.
        for (const std::size_t cut : {std::size_t{1}, std::size_t{4}, stream.size() / 2})
            EXPECT_FALSE(InflateExactly(Bytes(stream.begin(), stream.end() - static_cast<std::ptrdiff_t>(cut)), target))
                << c.what << ", cut by " << cut;
    }
}

// As the streaming inflater's flips and random streams: each of zlib's rules.
TEST(WholeInflater, EveryFlipAndRandomDataMeetZlibsVerdicts) {
    // Z_FIXED rules out dynamic blocks, so the flips also land in data written with the fixed
    // codes.
    for (const int strategy : {Z_DEFAULT_STRATEGY, Z_FIXED}) {
        const Bytes stream = Compress(Prose(2000, 7), 9, strategy);
        for (std::size_t at = 0; at < stream.size(); ++at)
            for (const std::uint8_t mask : {0x01, 0x08, 0x40}) {
                Bytes damaged = stream;
                damaged[at] ^= mask;
                ExpectWholeAsZlib(damaged, "flip " + std::to_string(mask) + " at " + std::to_string(at));
            }
    }
    // These are the same 4000 streams that the streaming inflater is given, so a seed that fails
    // in one test can be tried in the other.
    for (std::uint32_t seed = 1; seed <= 4000; ++seed) {
        Bytes random = Noise(40 + seed % 200, seed);
        random[0] = 0x78;
        random[1] = 0xDA;
        // Bits 1 and 2 become type 2, dynamic codes, while bit 0, the final-block mark, stays
        // random: 0x07 turns into 0x05. Seeds divisible by 4 keep their random type.
        if (seed % 4) random[2] = static_cast<std::uint8_t>((random[2] & ~6) | 4);
        ExpectWholeAsZlib(random, "random stream " + std::to_string(seed));
    }
}

}  // namespace
}  // namespace oxu
