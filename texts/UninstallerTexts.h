#pragma once
// The uninstaller's texts in one language, without the heap: English from
// the program itself, any other language inflated from the uninstaller's own
// pack of translations.
#include <cstddef>
#include <cstdint>
#include <span>

#include "texts/Languages.h"
#include "texts/TextId.h"

namespace oxu::texts {

// The most bytes that the uninstaller's texts take, zeros included, in all
// languages, which share one stream; the pack's writer refuses more.
inline constexpr std::size_t kUninstallerTextBytes = 24576;

// Large, for the stack of the program's main function or a test.
class UninstallerTexts {
public:
    // English.
    UninstallerTexts() = default;
    // The language's texts from the pack; English when the language is
    // English, or its translation is missing or damaged, since a message in
    // English is better than none.
    UninstallerTexts(std::span<const std::uint8_t> pack, Language language);

    Language language() const { return language_; }
    // One of kUninstallerTexts; any other is empty.
    const char* Text(TextId id) const;

private:
    Language language_ = Language::kEnglish;
    char block_[kUninstallerTextBytes];
    std::uint16_t starts_[kUninstallerTexts.size()];
};

}  // namespace oxu::texts
