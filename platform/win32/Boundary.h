#pragma once
// The one place where values cross between the model and Win32. The model
// holds text as UTF-8 (platform/Text.h); every Win32 call takes and gives
// UTF-16, so no name passes through the ANSI code page. The model and its
// stored layouts measure in design units, the pixels of a 96-DPI screen; a
// window measures in the device pixels of its own DPI. The adapters in
// platform/win32 convert here and nowhere else.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/ui/Rect.h"

namespace oxu::win32 {

// A text that is not well-formed (an unpaired surrogate, a malformed UTF-8
// sequence) converts to an empty one, never to another: U+FFFD in its place
// would name another file. Only an empty text converts to an empty one, so an
// empty result of a non-empty text is the refusal.
std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view wide);

// The same without the heap, for the uninstaller: the text and its closing
// zero into `capacity` units; false, with an empty result, when it does not
// fit or is not well-formed.
bool WideInto(std::string_view utf8, wchar_t* out, std::size_t capacity);
bool Utf8Into(std::wstring_view wide, char* out, std::size_t capacity);

// A command line for its parse: UTF-8, except that an unpaired surrogate keeps
// a three-byte form of its own (as WTF-8 writes it), which no UTF-8 text holds.
// The parse refuses such a line and still finds its switches in the rest, so
// that /S keeps a refusal silent. False, with an empty result, when it does not fit.
bool CommandLineInto(std::wstring_view wide, char* out, std::size_t capacity);

// A fixed buffer for one path's UTF-16 form, converted at construction.
// Windows' paths hold at most 32,767 units; the uninstaller's stay far shorter.
template <std::size_t Capacity>
class WidePath {
public:
    explicit WidePath(std::string_view utf8) : fits_(WideInto(utf8, text_, Capacity)) {}
    const wchar_t* c_str() const { return text_; }
    bool fits() const { return fits_; }

private:
    wchar_t text_[Capacity];
    bool fits_;
};

// Design units and the device pixels of one DPI, each rounded to the nearest.
class Scale {
public:
    static constexpr int kDesignDpi = 96;

    explicit Scale(int dpi = kDesignDpi) : dpi_(dpi > 0 ? dpi : kDesignDpi) {}
    int Dpi() const { return dpi_; }
    int ToDevice(int design) const;
    int ToDesign(int device) const;
    // Edge by edge, so that controls that touch or keep a gap in the layout do so on the screen too.
    ui::Rect ToDevice(const ui::Rect& design) const;
    bool operator==(const Scale&) const = default;

private:
    int dpi_;
};

}  // namespace oxu::win32
