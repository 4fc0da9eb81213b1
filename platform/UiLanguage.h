#pragma once
// The language that the user's Windows speaks to them.
#include <cstdint>

namespace oxu {

class UiLanguage {
public:
    virtual ~UiLanguage() = default;
    // The user's UI language as a language identifier (LANGID), by which
    // Windows picks a program's resources.
    virtual std::uint16_t UserDefaultUiLanguage() = 0;
};

}  // namespace oxu
