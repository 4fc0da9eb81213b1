#pragma once
// The translations as the installer's resources hold them: one deflated
// stream per language, so that a run inflates only its own. A stream holds
// the language's first kPackedTextCount texts in TextId order, each ending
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

namespace oxu::texts {

// The resource that holds the pack: its type and identifier.
inline constexpr const char* kTranslationsResourceType = "OXUTEXTS";
inline constexpr int kTranslationsResourceId = 1;

inline constexpr std::size_t kPackHeaderBytes = 1;
inline constexpr std::size_t kPackEntryBytes = 5;

struct PackedTranslation {
    std::span<const std::uint8_t> stream;
    std::size_t textBytes;
};

// The language's stream; nothing when the pack does not hold it or is cut short.
std::optional<PackedTranslation> FindTranslation(std::span<const std::uint8_t> pack, Language language);

}  // namespace oxu::texts
