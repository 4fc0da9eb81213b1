/*
 * Serves one language's texts out of a single inflated block. LoadTranslation fetches the pack,
 * and Unpack fills the block and the start offsets that Text reads. A missing pack or a failed
 * unpacking ends in English.
 */
#include "texts/Translation.h"

#include "platform/ModuleResources.h"
#include "texts/TranslationPack.h"

namespace oxu::texts {

Translation::Translation() = default;

const Translation kEnglishTranslation;

std::optional<Translation> Translation::Unpack(std::span<const std::uint8_t> pack, Language language) {
    const std::optional<PackedTranslation> packed = FindTranslation(pack, language);
    if (!packed) return std::nullopt;
    Translation translation(language);
    // UnpackTexts accepts only a block of exactly this size.
    translation.block_.resize(packed->streamTextBytes);
    if (!UnpackTexts(*packed, translation.block_, translation.starts_)) return std::nullopt;
    return translation;
}

std::string_view Translation::Text(TextId id) const {
    if (language_ == Language::kEnglish || !kInstallerTexts.Holds(id)) return English(id);
    // Offsets, unlike pointers, stay right when the Translation is moved; the view ends at the
    // text's zero.
    return block_.c_str() + starts_[IndexOf(id) - kInstallerTexts.first];
}

Translation LoadTranslation(ModuleResources& resources, Language language) {
    if (language == Language::kEnglish) return Translation();
    const auto pack = resources.LoadResource(0, kTranslationsResourceType, kInstallerTranslationsId);
    if (!pack) return Translation();
    std::optional<Translation> translation = Translation::Unpack(*pack, language);
    return translation ? std::move(*translation) : Translation();
}

}  // namespace oxu::texts
