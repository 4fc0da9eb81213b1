/*
 * Answers UiLanguage's query with the LANGID Windows returns, unconverted, asked afresh on each
 * call.
 */
#pragma once
#include "platform/UiLanguage.h"

namespace oxu::win32 {

class Win32UiLanguage : public UiLanguage {
public:
    std::uint16_t UserDefaultUiLanguage() override;
};

}  // namespace oxu::win32
