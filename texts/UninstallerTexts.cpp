#include "texts/UninstallerTexts.h"

#include <array>

#include "texts/TranslationPack.h"

namespace oxu::texts {

namespace {

// The range's English alone: the whole list, indexed at run time, would bring
// every text of the installer into the uninstaller.
constexpr auto kEnglish = [] {
    std::array<const char*, kUninstallerTexts.size()> english{};
    for (std::size_t i = 0; i < english.size(); ++i) english[i] = kEnglishTexts[kUninstallerTexts.first + i];
    return english;
}();

}  // namespace

UninstallerTexts::UninstallerTexts(std::span<const std::uint8_t> pack, Language language) {
    if (language == Language::kEnglish) return;
    const std::optional<PackedTranslation> packed = FindTranslation(pack, language);
    if (packed && packed->streamTextBytes <= sizeof block_ &&
        UnpackTexts(*packed, {block_, packed->streamTextBytes}, starts_))
        language_ = language;
}

const char* UninstallerTexts::Text(TextId id) const {
    if (!kUninstallerTexts.Holds(id)) return "";
    const std::size_t index = IndexOf(id) - kUninstallerTexts.first;
    return language_ == Language::kEnglish ? kEnglish[index] : block_ + starts_[index];
}

}  // namespace oxu::texts
