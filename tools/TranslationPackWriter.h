#pragma once
// Writes the translations' pack that texts/TranslationPack.h reads.
#include <cstdint>
#include <span>
#include <vector>

#include "texts/Languages.h"
#include "texts/TextId.h"
#include "tools/TranslationFile.h"

namespace oxu::tools {

struct LanguageTexts {
    texts::Language language;
    TranslatedTexts texts;
};

enum class Streams { kOnePerLanguage, kOneForAll };

// The pack of a program that carries the texts of `range`. Throws
// std::runtime_error when a stream's texts outgrow `maxStreamTextBytes`, or
// a stream or its texts the pack's 16-bit sizes.
std::vector<std::uint8_t> PackTranslations(std::span<const LanguageTexts> languages, texts::TextRange range,
                                           Streams streams, std::size_t maxStreamTextBytes = 0xFFFF);

}  // namespace oxu::tools
