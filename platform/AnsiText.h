#pragma once
// The shared text rules: ANSI byte strings, upper-cased ASCII-only, compared as unsigned bytes.
#include <string>
#include <string_view>

namespace oxu {

inline char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

inline std::string AsciiUpper(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = AsciiUpper(c);
    return result;
}

// Byte-wise comparison as unsigned values; a prefix sorts first.
inline int CompareBytes(std::string_view a, std::string_view b) {
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

inline bool SameTextIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
    return true;
}

inline bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && SameTextIgnoringCase(std::string_view(text.data(), prefix.size()), prefix);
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
            SameTextIgnoringCase(std::string_view(line.data() + i, word.size()), word))
            return true;
    return false;
}

}  // namespace oxu
