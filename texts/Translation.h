#pragma once
// The installer's texts in one language: English from the program itself,
// any other language inflated from the installer's pack of translations.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "texts/Format.h"
#include "texts/Languages.h"
#include "texts/TextId.h"

namespace oxu {
class ModuleResources;
}

namespace oxu::texts {

class Translation {
public:
    // English.
    Translation();
    // The language's texts from a pack; nothing when the pack lacks the
    // language or its stream is damaged.
    static std::optional<Translation> Unpack(std::span<const std::uint8_t> pack, Language language);

    Language language() const { return language_; }
    // A zero follows each text, so data() is a C string, as long as the Translation lives.
    std::string_view Text(TextId id) const;
    std::string Format(TextId id, std::initializer_list<std::string_view> values) const {
        return texts::Format(Text(id), values);
    }

private:
    explicit Translation(Language language) : language_(language) {}

    Language language_ = Language::kEnglish;
    std::string block_;  // the texts one after the other, each ending with a zero
    std::array<std::uint16_t, kInstallerTexts.size()> starts_{};
};

// The programs' own texts, for what is shown as they are (the log), and for tests.
extern const Translation kEnglishTranslation;

// The language's texts from the program's own resources; English when the
// language is English, or when its translation is missing or damaged, since a
// message in English is better than none.
Translation LoadTranslation(ModuleResources& resources, Language language);

}  // namespace oxu::texts
