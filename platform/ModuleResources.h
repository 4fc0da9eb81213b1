#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/Text.h"

namespace oxu {

// A module handle; 0 is the program's own module.
using ResHandle = std::intptr_t;

class ModuleResources {
public:
    virtual ~ModuleResources() = default;

    // The string-table entry as UTF-8, read as LoadStringW reads it into a
    // 500-unit buffer: empty when missing, at most 499 UTF-16 units of text.
    virtual std::string LoadString(ResHandle module, int id) = 0;
    // The bytes of a resource of a named type and integer identifier, where
    // they lie, not copied; nothing when it is missing. They stay readable at
    // least until the next LoadResource call (Windows keeps them while the
    // module is loaded).
    virtual std::optional<std::span<const std::uint8_t>> LoadResource(ResHandle module, const std::string& type,
                                                                       int id) = 0;
};

// What LoadString gives for a stored text, for the containers that hold
// strings as UTF-8: the first 499 UTF-16 units. A letter beyond the Basic
// Multilingual Plane that the cut halves reads as U+FFFD, as its lone first
// half does when Windows' text is converted.
inline std::string AsLoadStringReadsIt(std::string_view text) {
    constexpr std::size_t kUnits = 499;
    std::size_t units = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t next = at;
        const char32_t c = NextCodePoint(text, next);
        const std::size_t width = c > 0xFFFF && c != kStrayByte ? 2 : 1;
        if (units + width > kUnits) return std::string(text.substr(0, at)) + (units < kUnits ? "\xEF\xBF\xBD" : "");
        units += width;
        at = next;
    }
    return std::string(text);
}

}  // namespace oxu
