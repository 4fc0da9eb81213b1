// Design units (96 DPI) and device pixels at the Win32 boundary: rounded to
// the nearest pixel, halves away from zero as MulDiv does, and rectangles
// edge by edge, so that controls that touch in the layout still touch.
#include <gtest/gtest.h>

#include "platform/win32/Boundary.h"

namespace oxu::win32 {
namespace {

TEST(Scale, RoundsToTheNearestDevicePixelAndBack) {
    const struct {
        int dpi, design, device;
    } cases[] = {
        {96, 13, 13}, {120, 13, 16},   {144, 13, 20},   {192, 13, 26}, {144, -13, -20},  // the font: 19.5 is 20
        {120, 217, 271}, {144, 336, 504}, {168, 75, 131},  // 131.25
    };
    for (const auto& c : cases) {
        const Scale scale(c.dpi);
        EXPECT_EQ(scale.ToDevice(c.design), c.device) << c.dpi << " " << c.design;
        EXPECT_EQ(scale.ToDesign(c.device), c.design) << c.dpi << " " << c.device;
    }
    // A window that the user drags to a size between two design units comes back as the nearer.
    EXPECT_EQ(Scale(144).ToDesign(451), 301);
    EXPECT_EQ(Scale(144).ToDesign(450), 300);
}

TEST(Scale, RectanglesKeepTheirNeighboursEdges) {
    const Scale scale(120);
    // Side by side in the layout, 10 units each: 12.5 pixels is not a width either can have alone.
    const ui::Rect left = scale.ToDevice(ui::Rect{0, 0, 10, 10});
    const ui::Rect right = scale.ToDevice(ui::Rect{10, 0, 10, 10});
    EXPECT_EQ(left.left + left.width, right.left);
    EXPECT_EQ(left.width + right.width, scale.ToDevice(20));
    EXPECT_EQ(scale.ToDevice(ui::Rect{8, 72, 217, 24}), (ui::Rect{10, 90, 271, 30}));
    EXPECT_EQ(Scale(96).ToDevice(ui::Rect{8, 72, 217, 24}), (ui::Rect{8, 72, 217, 24}));
}

}  // namespace
}  // namespace oxu::win32
