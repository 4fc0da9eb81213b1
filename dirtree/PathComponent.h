#pragma once
#include <string_view>

namespace oxu {

// What a node's text adds to a folder path: the drive letter and ":" of a
// text that ends in "X:" and a closing character, as a drive node's
// "SYSTEM (C:)" does; any other text unchanged.
inline std::string_view PathComponentOf(std::string_view text) {
    if (text.size() >= 3 && text[text.size() - 2] == ':') return text.substr(text.size() - 3, 2);
    return text;
}

}  // namespace oxu
