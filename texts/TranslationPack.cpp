#include "texts/TranslationPack.h"

#include "payload/WholeInflater.h"

namespace oxu::texts {

namespace {

std::size_t Uint16At(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::size_t>(bytes[at] | bytes[at + 1] << 8);
}

}  // namespace

std::optional<PackedTranslation> FindTranslation(std::span<const std::uint8_t> pack, Language language) {
    if (pack.size() < kPackHeaderBytes) return std::nullopt;
    const std::size_t count = pack[0];
    std::size_t streamAt = kPackHeaderBytes + count * kPackEntryBytes;
    if (pack.size() < streamAt) return std::nullopt;
    for (std::size_t entry = kPackHeaderBytes; entry < kPackHeaderBytes + count * kPackEntryBytes;
         entry += kPackEntryBytes) {
        const std::size_t streamBytes = Uint16At(pack, entry + 1);
        if (pack.size() - streamAt < streamBytes) return std::nullopt;
        if (pack[entry] == static_cast<std::uint8_t>(language))
            return PackedTranslation{pack.subspan(streamAt, streamBytes), Uint16At(pack, entry + 3)};
        streamAt += streamBytes;
    }
    return std::nullopt;
}

bool UnpackTexts(const PackedTranslation& packed, std::span<char> block, std::span<std::uint16_t> starts) {
    if (block.empty() || block.size() != packed.textBytes ||
        !InflateExactly(packed.stream, {reinterpret_cast<std::uint8_t*>(block.data()), block.size()}) ||
        block.back() != '\0')
        return false;
    std::size_t text = 0;
    for (std::size_t at = 0; at < block.size(); ++at) {
        if (at == 0 || block[at - 1] == '\0') {
            if (text == starts.size()) return false;
            starts[text++] = static_cast<std::uint16_t>(at);
        }
    }
    return text == starts.size();
}

}  // namespace oxu::texts
