#pragma once
// The shared text rules. Both programs hold text as UTF-8 from end to end;
// only platform/win32/Boundary.h turns it into the UTF-16 that every Win32
// call takes, and back. Names are compared ignoring case as Windows compares
// file names: each letter upper-cased by its own table, then code point by code point.
#include <cstddef>
#include <string>
#include <string_view>

namespace oxu {

inline char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// A switch's name, which is ASCII, case ignored: no other letter stands for
// one of its letters (U+017F is no "s"), and no case table is needed.
inline bool StartsWithAsciiIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (AsciiUpper(text[i]) != AsciiUpper(prefix[i])) return false;
    return true;
}

// The letter as Windows upper-cases it in names; one beyond the Basic
// Multilingual Plane stays as it is.
char32_t UpperCase(char32_t letter);

// The code point that starts at `at`, which then moves past it. A byte that
// starts no well-formed sequence stands for itself, above every code point,
// so that such text still compares as the bytes it holds.
char32_t NextCodePoint(std::string_view text, std::size_t& at);
inline constexpr char32_t kStrayByte = 0x110000;

// Whether the text is UTF-8 throughout: a command line that holds an unpaired
// surrogate comes as bytes that are not (platform/win32/Boundary.h).
inline bool IsWellFormedUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();)
        if (NextCodePoint(text, at) >= kStrayByte) return false;
    return true;
}

// The text with each letter upper-cased: the key by which names sort and are found.
std::string UpperCase(std::string_view text);

// Byte-wise comparison as unsigned values, which for UTF-8 is the order of
// the code points; a prefix sorts first.
inline int CompareBytes(std::string_view a, std::string_view b) {
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// How much of `text` matches `prefix` ignoring case: the length in bytes of
// `text` that does, or npos when it does not.
std::size_t MatchIgnoringCase(std::string_view text, std::string_view prefix);

inline bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return MatchIgnoringCase(text, prefix) != std::string_view::npos;
}

inline bool SameTextIgnoringCase(std::string_view a, std::string_view b) {
    return MatchIgnoringCase(a, b) == a.size();
}

// Whether a command line holds `word` (a switch such as "/S"), case ignored,
// between blanks, double quotes or its ends; also inside a quote that was
// never closed. Used where a line is refused, so that a refusal asked to be
// silent stays silent.
inline bool HoldsSwitch(std::string_view line, std::string_view word) {
    const auto apart = [line](std::size_t i) {
        return i >= line.size() || line[i] == ' ' || line[i] == '\t' || line[i] == '"';
    };
    for (std::size_t i = 0; i + word.size() <= line.size(); ++i)
        if ((i == 0 || apart(i - 1)) && apart(i + word.size()) &&
            StartsWithAsciiIgnoringCase(std::string_view(line.data() + i, word.size()), word))
            return true;
    return false;
}

}  // namespace oxu
