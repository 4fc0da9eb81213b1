#pragma once
// Fills a text's "%1".."%9" with the caller's values; any other '%' stays as
// it is. A translation may put the values in another order than English.
#include <initializer_list>
#include <string>
#include <string_view>

namespace oxu::texts {

// Hands the filled text to `out` piece by piece, so that a caller without a
// heap can write it into a buffer of its own. A number without a value adds
// nothing. The pieces are cut by hand: substr's range check would bring the
// library's exceptions into a program built without them.
template <class Out>
void FormatInto(std::string_view pattern, std::initializer_list<std::string_view> values, Out&& out) {
    const char* start = pattern.data();
    for (std::size_t at = 0; at + 1 < pattern.size(); ++at) {
        const char digit = pattern[at + 1];
        if (pattern[at] != '%' || digit < '1' || digit > '9') continue;
        out(std::string_view(start, static_cast<std::size_t>(pattern.data() + at - start)));
        if (const std::size_t n = static_cast<std::size_t>(digit - '1'); n < values.size()) out(values.begin()[n]);
        start = pattern.data() + at + 2;
        ++at;
    }
    out(std::string_view(start, static_cast<std::size_t>(pattern.data() + pattern.size() - start)));
}

inline std::string Format(std::string_view pattern, std::initializer_list<std::string_view> values) {
    std::string text;
    FormatInto(pattern, values, [&text](std::string_view piece) { text.append(piece); });
    return text;
}

}  // namespace oxu::texts
