#pragma once
// The translations as a program's resources hold them: one deflated stream
// per language, so that a run inflates only its own. A stream holds the
// language's texts of the program's TextRange in TextId order, each ending
// with a zero byte.
//
//   u8  count of languages
//   count entries of  u8 language, u16 stream bytes, u16 text bytes  (little-endian)
//   the streams, in the order of the entries
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "texts/Languages.h"
#include "texts/TextId.h"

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
    std::size_t textBytes;
};

// The language's stream; nothing when the pack does not hold it or is cut short.
std::optional<PackedTranslation> FindTranslation(std::span<const std::uint8_t> pack, Language language);

// Inflates a stream into `block`, as long as its text bytes, and notes where
// each of its texts starts; false when the stream is damaged or holds another
// number of texts than `starts` has room for.
bool UnpackTexts(const PackedTranslation& packed, std::span<char> block, std::span<std::uint16_t> starts);

}  // namespace oxu::texts
