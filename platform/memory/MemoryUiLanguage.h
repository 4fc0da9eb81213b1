#pragma once
// A UI language that a test sets.
#include "platform/UiLanguage.h"

namespace oxu {

class MemoryUiLanguage : public UiLanguage {
public:
    explicit MemoryUiLanguage(std::uint16_t langId) : langId_(langId) {}
    std::uint16_t UserDefaultUiLanguage() override { return langId_; }
    void Set(std::uint16_t langId) { langId_ = langId; }

private:
    std::uint16_t langId_;
};

}  // namespace oxu
