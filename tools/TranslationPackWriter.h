#pragma once
// Writes the translations' pack that texts/TranslationPack.h reads.
#include <cstdint>
#include <span>
#include <vector>

#include "texts/Languages.h"
#include "tools/TranslationFile.h"

namespace oxu::tools {

struct LanguageTexts {
    texts::Language language;
    TranslatedTexts texts;
};

// Throws std::runtime_error when a language's texts or stream outgrow the pack's 16-bit sizes.
std::vector<std::uint8_t> PackTranslations(std::span<const LanguageTexts> languages);

}  // namespace oxu::tools
