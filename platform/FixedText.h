#pragma once
// Text in a buffer of its own, for the uninstaller, which has no heap and no
// exceptions: what does not fit is cut off and remembered, never thrown.
#include <cstddef>
#include <cstdint>

namespace oxu::uninstall {

template <std::size_t Capacity>
class FixedText {
public:
    static constexpr std::size_t kCapacity = Capacity;  // the closing zero included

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
    // As wide as a handle: a 32-bit program then needs no 64-bit division from the runtime.
    FixedText& AppendDecimal(std::uintptr_t value) {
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

// Paths in UTF-8. Windows' paths hold at most 259 UTF-16 units, and a unit
// takes at most 3 bytes of UTF-8 (a pair of surrogates 4 bytes for two
// units): a folder and a name together fit here.
inline constexpr std::size_t kPathCapacity = 1024;
using PathText = FixedText<kPathCapacity>;

// Every folder is held with its closing "\": a name in one is the two texts joined.
inline PathText Join(const char* folder, const char* name) { return PathText(folder).Append(name); }

// The folder that holds `path`, with its closing "\".
inline PathText FolderOf(const char* path) {
    std::size_t length = 0;
    for (std::size_t i = 0; path[i]; ++i)
        if (path[i] == '\\') length = i + 1;
    return PathText().Append(path, length);
}

}  // namespace oxu::uninstall
