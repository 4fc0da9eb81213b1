/*
 * Finds one language's texts in a pack and inflates them. FindTranslation reads only the entries
 * and returns a view into the pack, which must outlive it. UnpackTexts then inflates the whole
 * stream, but indexes just the language's own part.
 */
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
    std::optional<PackedTranslation> found;
    PackedTranslation stream{};  // the stream of the entries read, and their texts' bytes so far
    for (std::size_t entry = kPackHeaderBytes; entry < kPackHeaderBytes + count * kPackEntryBytes;
         entry += kPackEntryBytes) {
        const std::size_t streamBytes = Uint16At(pack, entry + 1);
        const std::size_t textBytes = Uint16At(pack, entry + 3);
        if (streamBytes != 0) {
            if (found) break;
            // streamAt never passes the pack's end, so the subtraction cannot wrap.
            if (pack.size() - streamAt < streamBytes) return std::nullopt;
            stream = {pack.subspan(streamAt, streamBytes), 0, 0, 0};
            streamAt += streamBytes;
        } else if (stream.stream.empty()) {
            return std::nullopt;  // an entry that shares no stream
        }
        if (pack[entry] == static_cast<std::uint8_t>(language) && !found)
            found = PackedTranslation{stream.stream, 0, stream.streamTextBytes, textBytes};
        stream.streamTextBytes += textBytes;
        // Later entries in the same stream still count: with text bytes 100, 120 and 90, the
        // second language gets at 100 and streamTextBytes 310.
        if (found) found->streamTextBytes = stream.streamTextBytes;
    }
    return found;
}

bool UnpackTexts(const PackedTranslation& packed, std::span<char> block, std::span<std::uint16_t> starts) {
    const std::size_t end = packed.at + packed.textBytes;
    // Nonzero textBytes keeps end - 1 a valid index, and the 0x10000 limit makes each start fit 16
    // bits.
    if (packed.textBytes == 0 || block.size() != packed.streamTextBytes || end > block.size() || end > 0x10000 ||
        !InflateExactly(packed.stream, {reinterpret_cast<std::uint8_t*>(block.data()), block.size()}) ||
        block[end - 1] != '\0')
        return false;
    std::size_t text = 0;
    for (std::size_t at = packed.at; at < end; ++at) {
        // Bytes a, 0, 0, b, 0 from offset 10 give starts 10, 12 and 13, the middle text being
        // empty.
        if (at == packed.at || block[at - 1] == '\0') {
            if (text == starts.size()) return false;
            starts[text++] = static_cast<std::uint16_t>(at);
        }
    }
    return text == starts.size();
}

}  // namespace oxu::texts
