/*
 * Decodes UTF-8 one code point at a time and compares names through a table of upper-case runs.
 * MatchIgnoringCase drives both: it decodes a letter from each side and looks up upper case only
 * where the two differ. A malformed byte becomes a value from kStrayByte up, so it matches nothing
 * but the same byte.
 */
#include "platform/Text.h"

#include <cstdint>
#include <iterator>

namespace oxu {

namespace {

struct UpperCaseRun {
    std::uint16_t first;
    std::uint16_t last;
    std::uint16_t distance;  // modulo 65536
    std::uint16_t stride;    // 1: every letter of the run; 2: the lower of each pair
};

// The halving search in UpperCase needs the runs in ascending order, without overlap.
constexpr UpperCaseRun kRuns[] = {
#include "platform/UpperCaseTable.inc"
};

}  // namespace

char32_t UpperCase(char32_t letter) {
    if (letter < 0x80) return static_cast<unsigned char>(AsciiUpper(static_cast<char>(letter)));
    if (letter > 0xFFFF) return letter;
    std::size_t low = 0, high = std::size(kRuns);
    while (low < high) {
        const std::size_t middle = (low + high) / 2;
        if (kRuns[middle].last < letter)
            low = middle + 1;
        else
            high = middle;
    }
    if (low == std::size(kRuns)) return letter;
    const UpperCaseRun& run = kRuns[low];
    // In a run of stride 2 that starts at 0x101, 0x102 lies at an odd distance and stays as it is.
    if (letter < run.first || (letter - run.first) % run.stride) return letter;
    // The sum is cut to 16 bits, so a step down works too: 0xE0 + 0xFFE0 = 0x100C0, cut to 0xC0.
    return static_cast<char16_t>(letter + run.distance);
}

char32_t NextCodePoint(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4                  ? 4
                                                                               : 0;
    char32_t c = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
    bool wellFormed = length != 0 && at + length <= text.size();
    for (std::size_t i = 1; wellFormed && i < length; ++i) {
        wellFormed = (byte(at + i) & 0xC0) == 0x80;
        c = (c << 6) | (byte(at + i) & 0x3F);
    }
    // Overlong forms, surrogates and code points beyond Unicode are no letters.
    const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (!wellFormed || c < least[length] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
        // Moves one byte only, so what follows a bad lead is decoded afresh: E2 41 gives a stray
        // E2, then "A".
        ++at;
        return kStrayByte + lead;
    }
    at += length;
    return c;
}

std::size_t MatchIgnoringCase(std::string_view text, std::string_view prefix) {
    std::size_t t = 0;
    for (std::size_t p = 0; p < prefix.size();) {
        if (t >= text.size()) return std::string_view::npos;
        const char32_t a = NextCodePoint(text, t);
        const char32_t b = NextCodePoint(prefix, p);
        if (a != b && (a >= kStrayByte || b >= kStrayByte || UpperCase(a) != UpperCase(b))) return std::string_view::npos;
    }
    return t;
}

}  // namespace oxu
