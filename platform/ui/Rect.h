#pragma once

namespace oxu::ui {

// A control's place in its parent, in the design units of the stored layouts.
struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Rect&) const = default;
};

}  // namespace oxu::ui
