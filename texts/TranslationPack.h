#pragma once
// The translations as a program's resources hold them: deflated streams of
// the languages' texts of the program's TextRange, each language's in TextId
// order and each text ending with a zero byte. The installer gives each
// language a stream of its own, so that a run inflates only its own; the
// uninstaller, which has less room, one stream for all, which compresses
// better. An entry of 0 stream bytes shares the stream of the entry before
// it: its texts follow that entry's in the stream's output.
//
//   u8  count of languages
//   count entries of  u8 language, u16 stream bytes, u16 text bytes  (little-endian)
//   the streams, in the order of the entries
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "texts/Languages.h"

namespace oxu::texts {

// The resources that hold the programs' packs: their type, and an identifier
// for each program's, so that a test program may carry both.
inline constexpr const char* kTranslationsResourceType = "OXUTEXTS";
inline constexpr const wchar_t* kTranslationsResourceTypeWide = L"OXUTEXTS";
inline constexpr int kInstallerTranslationsId = 1;
inline constexpr int kUninstallerTranslationsId = 2;

inline constexpr std::size_t kPackHeaderBytes = 1;
inline constexpr std::size_t kPackEntryBytes = 5;

struct PackedTranslation {
    std::span<const std::uint8_t> stream;
    std::size_t streamTextBytes;  // of every language in the stream
    std::size_t at;               // where the language's texts start in the stream's output
    std::size_t textBytes;        // the language's
};

// The language's stream and place in it; nothing when the pack does not hold
// it or is cut short.
std::optional<PackedTranslation> FindTranslation(std::span<const std::uint8_t> pack, Language language);

// Inflates the language's stream into `block`, as long as the stream's text
// bytes, and notes where each of the language's texts starts in it; false
// when the stream is damaged or the language has another number of texts
// than `starts` has room for.
bool UnpackTexts(const PackedTranslation& packed, std::span<char> block, std::span<std::uint16_t> starts);

}  // namespace oxu::texts
