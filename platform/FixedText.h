#pragma once
// Text in a buffer of its own, for the uninstaller, which has no heap and no
// exceptions: what does not fit is cut off and remembered, never thrown.
#include <cstddef>

namespace oxu::uninstall {

template <std::size_t Capacity>
class FixedText {
public:
    FixedText() = default;
    explicit FixedText(const char* text) { Append(text); }

    FixedText& Append(const char* text, std::size_t count = static_cast<std::size_t>(-1)) {
        for (std::size_t i = 0; i < count && text[i]; ++i) Append(text[i]);
        return *this;
    }
    FixedText& Append(char c) {
        if (size_ + 1 < Capacity) {
            text_[size_++] = c;
            text_[size_] = 0;
        } else {
            cutShort_ = true;
        }
        return *this;
    }
    FixedText& AppendDecimal(unsigned long long value) {
        char digits[20];
        int count = 0;
        do {
            digits[count++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value);
        while (count) Append(digits[--count]);
        return *this;
    }
    void Clear() {
        size_ = 0;
        text_[0] = 0;
        cutShort_ = false;
    }

    const char* c_str() const { return text_; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    char back() const { return size_ ? text_[size_ - 1] : 0; }
    bool cutShort() const { return cutShort_; }

private:
    char text_[Capacity] = {};
    std::size_t size_ = 0;
    bool cutShort_ = false;
};

// Windows' ANSI paths hold at most 259 characters; a folder and a name together fit here.
using PathText = FixedText<600>;

}  // namespace oxu::uninstall
