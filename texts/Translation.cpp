#include "texts/Translation.h"

#include "payload/Inflater.h"
#include "platform/ModuleResources.h"
#include "texts/TranslationPack.h"

namespace oxu::texts {

Translation::Translation() = default;

const Translation kEnglishTranslation;

std::optional<Translation> Translation::Unpack(std::span<const std::uint8_t> pack, Language language) {
    const std::optional<PackedTranslation> packed = FindTranslation(pack, language);
    if (!packed || packed->textBytes == 0) return std::nullopt;
    Translation translation(language);
    translation.block_.resize(packed->textBytes);
    if (!InflateExactly(packed->stream, {reinterpret_cast<std::uint8_t*>(translation.block_.data()), packed->textBytes}) ||
        translation.block_.back() != '\0')
        return std::nullopt;
    std::size_t text = 0;
    for (std::size_t at = 0; at < translation.block_.size(); ++at) {
        if (at == 0 || translation.block_[at - 1] == '\0') {
            if (text == kPackedTextCount) return std::nullopt;
            translation.starts_[text++] = static_cast<std::uint16_t>(at);
        }
    }
    if (text != kPackedTextCount) return std::nullopt;
    return translation;
}

std::string_view Translation::Text(TextId id) const {
    if (language_ == Language::kEnglish || IndexOf(id) >= kPackedTextCount) return English(id);
    return block_.c_str() + starts_[IndexOf(id)];
}

Translation LoadTranslation(ModuleResources& resources, Language language) {
    if (language == Language::kEnglish) return Translation();
    const auto pack = resources.LoadResource(0, kTranslationsResourceType, kTranslationsResourceId);
    if (!pack) return Translation();
    std::optional<Translation> translation = Translation::Unpack(*pack, language);
    return translation ? std::move(*translation) : Translation();
}

}  // namespace oxu::texts
