#include "tools/TranslationPackWriter.h"

#include <stdexcept>
#include <string>

#include "texts/TranslationPack.h"
#include "tools/Deflate.h"

namespace oxu::tools {

namespace {

void PutUint16(std::vector<std::uint8_t>& out, std::size_t value) {
    if (value > 0xFFFF) throw std::runtime_error("a language's texts outgrow the translations' pack");
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

}  // namespace

std::vector<std::uint8_t> PackTranslations(std::span<const LanguageTexts> languages, texts::TextRange range,
                                           std::size_t maxTextBytes) {
    if (languages.size() > 0xFF) throw std::runtime_error("too many languages for the translations' pack");
    std::vector<std::uint8_t> pack{static_cast<std::uint8_t>(languages.size())};
    std::vector<std::uint8_t> streams;
    for (const LanguageTexts& language : languages) {
        std::vector<std::uint8_t> block;
        for (std::size_t i = range.first; i < range.end; ++i) {
            const std::string& text = language.texts[i];
            block.insert(block.end(), text.begin(), text.end());
            block.push_back(0);
        }
        if (block.size() > maxTextBytes)
            throw std::runtime_error(std::string(texts::Info(language.language).tag) + ": the texts take " +
                                     std::to_string(block.size()) + " bytes, more than the program's " +
                                     std::to_string(maxTextBytes));
        const std::vector<std::uint8_t> stream = CompressLevel9(block);
        pack.push_back(static_cast<std::uint8_t>(language.language));
        PutUint16(pack, stream.size());
        PutUint16(pack, block.size());
        streams.insert(streams.end(), stream.begin(), stream.end());
    }
    pack.insert(pack.end(), streams.begin(), streams.end());
    return pack;
}

}  // namespace oxu::tools
