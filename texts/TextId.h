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

// The identifiers whose translations a program carries, [first, end).
struct TextRange {
    std::size_t first;
    std::size_t end;
    constexpr std::size_t size() const { return end - first; }
    constexpr bool Holds(TextId id) const { return IndexOf(id) >= first && IndexOf(id) < end; }
};
// The installer's texts come first in the list, then the uninstaller's from
// the one that both programs show: each program carries its own. The
// uninstaller's file has no room for the translations of what it says about
// a command line typed by hand, the list's last texts: those stay English.
inline constexpr TextRange kInstallerTexts{0, IndexOf(TextId::kUninstallerCaption)};
inline constexpr TextRange kUninstallerTexts{IndexOf(TextId::kAnotherRun), IndexOf(TextId::kUninstallOneFolder)};

constexpr const char* English(TextId id) { return kEnglishTexts[IndexOf(id)]; }

}  // namespace oxu::texts
