#pragma once
// The texts that the programs show, named by identifier; English is part of
// the program, the other languages come from its resources (Translation.h).
#include <cstddef>
#include <cstdint>

namespace oxu::texts {

enum class TextId : std::uint8_t {
#define OXU_TEXT(id, english) k##id,
#include "texts/TextList.inc"
#undef OXU_TEXT
};

inline constexpr std::size_t kTextCount = 0
#define OXU_TEXT(id, english) +1
#include "texts/TextList.inc"
#undef OXU_TEXT
    ;

inline constexpr const char* kEnglishTexts[kTextCount] = {
#define OXU_TEXT(id, english) english,
#include "texts/TextList.inc"
#undef OXU_TEXT
};

// The identifier as the translation files spell it ("InstallButton").
inline constexpr const char* kTextNames[kTextCount] = {
#define OXU_TEXT(id, english) #id,
#include "texts/TextList.inc"
#undef OXU_TEXT
};

constexpr std::size_t IndexOf(TextId id) { return static_cast<std::size_t>(id); }

// The installer's texts come first in the list; its pack of translations holds
// those alone. The uninstaller's follow and it shows them in English: their
// translations do not fit into its file.
inline constexpr std::size_t kPackedTextCount = IndexOf(TextId::kUninstallerCaption);
constexpr const char* English(TextId id) { return kEnglishTexts[IndexOf(id)]; }

}  // namespace oxu::texts
