// The program at a display scale above 100 %: run by the runner in a prefix
// whose system DPI it set (LogPixels), the wizard and its folder dialog are
// their layouts scaled by the DPI, and the screenshots show them at it. At
// 96 DPI the other window tests cover the same layouts pixel for pixel.
#include <gtest/gtest.h>

#include <string>

#include "platform/win32/Boundary.h"
#include "tests/e2e/E2eEnvironment.h"
#include "tests/e2e/InstalledProduct.h"
#include "tests/e2e/WindowDriver.h"

namespace oxu::e2e {
namespace {

constexpr const char* kTitle = "OXU Installer";

class DpiWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // Read in the program's device pixels: Wine maps them to 96 DPI for a DPI-unaware reader.
        before_ = ::SetThreadDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
        scale_ = win32::Scale(static_cast<int>(::GetDpiForSystem()));
        if (scale_.Dpi() == win32::Scale::kDesignDpi) GTEST_SKIP() << "at 96 DPI the window tests cover the layouts";
    }
    void TearDown() override { ::SetThreadDpiAwarenessContext(before_); }

    // The layout's rectangle in the program's device pixels.
    Rect Scaled(const ui::Rect& design) const {
        const ui::Rect r = scale_.ToDevice(design);
        return Rect{r.left, r.top, r.width, r.height};
    }
    std::string Suffix() const { return "-" + std::to_string(scale_.Dpi()) + "dpi"; }

    win32::Scale scale_;
    DPI_AWARENESS_CONTEXT before_ = nullptr;
};

// Every edge of each control within a pixel of the scaled layout.
void ExpectNear(const Rect& shown, const Rect& wanted, const std::string& what) {
    EXPECT_NEAR(shown.left, wanted.left, 1) << what;
    EXPECT_NEAR(shown.top, wanted.top, 1) << what;
    EXPECT_NEAR(shown.left + shown.width, wanted.left + wanted.width, 1) << what;
    EXPECT_NEAR(shown.top + shown.height, wanted.top + wanted.height, 1) << what;
}

TEST_F(DpiWindow, TheWizardItsFolderDialogAndTheLinkPageAreTheirLayoutsScaled) {
    ProgramUnderTest setup(SetupExe());
    HWND window = setup.WaitForWindow(kTitle);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(ClientSize(window), Scaled({0, 0, 268, 156}));
    const struct {
        const char* windowClass;
        const char* text;
        ui::Rect design;
    } page0[] = {
        {"Button", "Install", {40, 112, 75, 25}},
        {"Button", "...", {232, 72, 25, 25}},
        {"Button", "Exit", {152, 112, 75, 25}},
    };
    for (const auto& e : page0) {
        const auto control = FindControl(window, e.windowClass, e.text);
        ASSERT_TRUE(control) << e.text;
        ExpectNear(control->rect, Scaled(e.design), e.text);
    }
    ExpectNear(FindControlOfClass(window, "Edit")->rect, Scaled({8, 72, 217, 24}), "the install folder");
    EXPECT_TRUE(SaveScreenshot(window, "page0-GetInstallPath" + Suffix()));

    Click(FindControl(window, "Button", "...")->window);
    HWND dialog = setup.WaitForWindow("Choose a Directory");
    ASSERT_NE(dialog, nullptr);
    RECT outer{};
    ::GetWindowRect(dialog, &outer);
    EXPECT_NEAR(outer.right - outer.left, scale_.ToDevice(336), 1);
    EXPECT_NEAR(outer.bottom - outer.top, scale_.ToDevice(316), 1);
    const auto tree = FindControlOfClass(dialog, "SysTreeView32");
    ASSERT_TRUE(tree);
    EXPECT_NEAR(tree->rect.top, scale_.ToDevice(33), 1);
    EXPECT_TRUE(SaveScreenshot(dialog, "choose-directory" + Suffix()));
    PressKey(dialog, VK_ESCAPE);
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(dialog) || !::IsWindowVisible(dialog); }, 5s));

    PressKey(window, VK_RETURN);
    ASSERT_TRUE(WaitUntil([&] { return FindControlOfClass(window, "ComboBox").has_value(); }, kInstallTimeout));
    const auto combo = FindControlOfClass(window, "ComboBox");
    const Rect wanted = Scaled({16, 64, 227, 24});
    EXPECT_NEAR(combo->rect.left, wanted.left, 1);
    EXPECT_NEAR(combo->rect.top, wanted.top, 1);
    ExpectNear(FindControl(window, "Button", "OK")->rect, Scaled({40, 112, 75, 25}), "OK");
    EXPECT_TRUE(SaveScreenshot(window, "page2-MakeLinks" + Suffix()));
    Click(FindControl(window, "Button", "Exit")->window);
    EXPECT_EQ(setup.WaitForExit(), 0u);
}

}  // namespace
}  // namespace oxu::e2e
