#pragma once
// A translation as its translator writes it: one "Identifier=text" line per
// text, "#" starting a comment line, "\r", "\n" and "\\" for a carriage
// return, a line feed and a backslash.
#include <array>
#include <string>
#include <string_view>

#include "texts/TextId.h"

namespace oxu::tools {

using TranslatedTexts = std::array<std::string, texts::kTextCount>;

// The texts in TextId order. Throws std::runtime_error, naming the line, for
// an unknown or repeated identifier, a line without "=", an escape other
// than those three, an empty text, or a text that the file leaves out.
TranslatedTexts ReadTranslation(std::string_view file, const std::string& fileName);

}  // namespace oxu::tools
