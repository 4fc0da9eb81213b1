/*
 * Builds the pack as one byte for the number of languages, then five bytes for each language, then
 * the compressed streams. A language's five bytes are its id, its stream's compressed size and the
 * size of its own texts before compression. PackTranslations first joins each language's texts
 * into a block, then compresses the blocks singly or all together. Entries, blocks and streams
 * keep one order, so adding up sizes leads to any language.
 */
#include "tools/TranslationPackWriter.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <string>

#include "texts/TranslationPack.h"
#include "tools/Deflate.h"

namespace oxu::tools {

namespace {

// Low byte first: 0x1234 goes out as 34 12. A value of 0x10000 throws, as its two low bytes would
// read back as 0.
void PutUint16(std::vector<std::uint8_t>& out, std::size_t value, const char* what) {
    if (value > 0xFFFF) throw std::runtime_error(std::string(what) + " outgrows the translations' pack");
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

// One stream compresses best with the languages of one script side by side.
using texts::Language;
constexpr Language kByScript[] = {
    Language::kGerman,   Language::kDutch,    Language::kSwedish,          Language::kFrench,
    Language::kSpanish,  Language::kPortugueseBrazil, Language::kItalian,  Language::kPolish,
    Language::kCzech,    Language::kHungarian, Language::kTurkish,
    Language::kRussian,  Language::kUkrainian, Language::kGreek,
    Language::kJapanese, Language::kChineseSimplified, Language::kChineseTraditional, Language::kKorean,
    Language::kArabic,   Language::kHebrew,
};

std::vector<LanguageTexts> ByScript(std::span<const LanguageTexts> languages) {
    std::vector<LanguageTexts> ordered;
    for (const Language language : kByScript)
        for (const LanguageTexts& texts : languages)
            if (texts.language == language) ordered.push_back(texts);
    // A language that kByScript lacks is still packed, after the others and in its given order.
    for (const LanguageTexts& texts : languages)
        if (std::find(std::begin(kByScript), std::end(kByScript), texts.language) == std::end(kByScript))
            ordered.push_back(texts);
    return ordered;
}

}  // namespace

std::vector<std::uint8_t> PackTranslations(std::span<const LanguageTexts> given, texts::TextRange range,
                                           Streams streams, std::size_t maxStreamTextBytes) {
    if (given.size() > 0xFF) throw std::runtime_error("too many languages for the translations' pack");
    const std::vector<LanguageTexts> languages = streams == Streams::kOneForAll
                                                     ? ByScript(given)
                                                     : std::vector<LanguageTexts>(given.begin(), given.end());
    std::vector<std::vector<std::uint8_t>> blocks;
    for (const LanguageTexts& language : languages) {
        std::vector<std::uint8_t>& block = blocks.emplace_back();
        // A zero byte ends each text, and its place within the range is all that identifies it.
        // The reader must therefore use the same range and TextId order.
        for (std::size_t i = range.first; i < range.end; ++i) {
            const std::string& text = language.texts[i];
            block.insert(block.end(), text.begin(), text.end());
            block.push_back(0);
        }
    }
    std::vector<std::uint8_t> pack{static_cast<std::uint8_t>(languages.size())};
    std::vector<std::uint8_t> compressed;
    std::vector<std::uint8_t> streamTexts;  // of the stream being written
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        streamTexts.insert(streamTexts.end(), blocks[i].begin(), blocks[i].end());
        const bool streamEnds = streams == Streams::kOnePerLanguage || i + 1 == blocks.size();
        // With one stream for all, this checks the running sum, so the message names the language
        // that crossed the limit. Blocks of 30000, 30000 and 10000 bytes against 65535 fail at the
        // third, with 70000.
        if (streamTexts.size() > maxStreamTextBytes)
            throw std::runtime_error(std::string(texts::Info(languages[i].language).tag) + ": the texts take " +
                                     std::to_string(streamTexts.size()) + " bytes, more than the program's " +
                                     std::to_string(maxStreamTextBytes));
        if (!streamEnds) continue;
        const std::vector<std::uint8_t> stream = CompressLevel9(streamTexts);
        compressed.insert(compressed.end(), stream.begin(), stream.end());
        // The stream's size goes to the first of its entries, 0 to the others.
        const std::size_t first = streams == Streams::kOnePerLanguage ? i : 0;
        // Three languages in one stream of 900 bytes get the stream sizes 900, 0 and 0, but each
        // its own texts' size, which tells where its texts begin once the stream is inflated.
        for (std::size_t j = first; j <= i; ++j) {
            pack.push_back(static_cast<std::uint8_t>(languages[j].language));
            PutUint16(pack, j == first ? stream.size() : 0, "a stream");
            PutUint16(pack, blocks[j].size(), "a language's texts");
        }
        streamTexts.clear();
    }
    // The streams follow the last entry: with 20 languages the first one starts at byte 1 + 20 * 5
    // = 101.
    pack.insert(pack.end(), compressed.begin(), compressed.end());
    return pack;
}

}  // namespace oxu::tools
