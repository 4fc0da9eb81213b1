#pragma once
// Which way a text reads, from its letters, as Unicode's bidirectional
// algorithm takes a paragraph's direction from its first strong letter: a
// path such as "C:\Program Files\OXU" reads left to right in an Arabic
// window too, a sentence in Arabic or Hebrew right to left in any window.
// Digits, punctuation and blanks are neutral. Works on UTF-16 or UTF-32 units.
#include <string_view>

namespace oxu::ui {

enum class ReadingOrder { Neutral, LeftToRight, RightToLeft };

// Hebrew, Arabic and the scripts written between them, and their presentation forms.
constexpr bool IsRightToLeftLetter(char32_t c) {
    return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFC);
}

// Letters of the scripts written left to right: Latin, Greek, Cyrillic, CJK and the rest;
// not the marks, symbols and punctuation among them.
constexpr bool IsLeftToRightLetter(char32_t c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
    if (c < 0xC0 || c == 0xD7 || c == 0xF7 || IsRightToLeftLetter(c)) return false;
    const bool marksOrPunctuation = (c >= 0x0300 && c <= 0x036F) || (c >= 0x2000 && c <= 0x2BFF) ||
                                    (c >= 0x3000 && c <= 0x303F) || (c >= 0xFE00 && c <= 0xFE6F) ||
                                    (c >= 0xFF00 && c <= 0xFF20) || (c >= 0xD800 && c <= 0xDFFF) || c >= 0xFFF0;
    return !marksOrPunctuation;
}

template <class Unit>
constexpr ReadingOrder ReadingOrderOf(std::basic_string_view<Unit> text) {
    for (const Unit unit : text) {
        const auto c = static_cast<char32_t>(unit);
        if (IsRightToLeftLetter(c)) return ReadingOrder::RightToLeft;
        if (IsLeftToRightLetter(c)) return ReadingOrder::LeftToRight;
    }
    return ReadingOrder::Neutral;
}

// Whether any letter of the text is written right to left: a message in
// Arabic that starts with a quoted path still reads right to left.
template <class Unit>
constexpr bool HoldsRightToLeft(std::basic_string_view<Unit> text) {
    for (const Unit unit : text)
        if (IsRightToLeftLetter(static_cast<char32_t>(unit))) return true;
    return false;
}

}  // namespace oxu::ui
