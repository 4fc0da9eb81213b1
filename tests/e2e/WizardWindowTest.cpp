// The wizard's first page in its real window, and every way a person ends it.
#include <gtest/gtest.h>

#include "tests/e2e/E2eEnvironment.h"
#include "tests/e2e/WindowDriver.h"

namespace oxu::e2e {
namespace {

constexpr const char* kTitle = "OXU Installer";

// Compares the page with the positions it was designed at, in client coordinates, then leaves by
// the Exit button and expects exit code 0. SaveScreenshot is expected to succeed, so
// OXU_SCREENSHOT_DIR must be set.
TEST(WizardWindow, FirstPageShowsTheProposalInTheDesignedLayout) {
    ProgramUnderTest setup(SetupExe());
    HWND window = setup.WaitForWindow(kTitle);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(ClientSize(window), (Rect{0, 0, 268, 156}));

    struct Expected {
        const char* windowClass;
        std::string text;
        Rect rect;
    };
    const Expected expected[] = {
        {"Edit", ProposedInstallDir(), {8, 72, 217, 24}},
        {"Button", "Install", {40, 112, 75, 25}},
        {"Button", "...", {232, 72, 25, 25}},
        {"Button", "Exit", {152, 112, 75, 25}},
    };
    for (const auto& e : expected) {
        // Found by class and caption, so a wrong caption fails here and ends the test before the
        // rectangle is read.
        auto control = FindControl(window, e.windowClass, e.text);
        ASSERT_TRUE(control) << e.text;
        EXPECT_EQ(control->rect, e.rect) << e.text;
    }
    // Labels keep their designed corner and grow to fit their captions in the form's font.
    auto title = FindControl(window, "Static", "Install OXU - Version 1.08.02");
    ASSERT_TRUE(title);
    const SIZE extent = TextExtent(title->text, "MS Sans Serif", -13);
    EXPECT_EQ(title->rect, (Rect{56, 16, extent.cx, extent.cy}));
    EXPECT_GT(title->rect.width, 89);
    auto installTo = FindControl(window, "Static", "Install to :");
    ASSERT_TRUE(installTo);
    EXPECT_EQ(installTo->rect.left, 16);
    EXPECT_EQ(installTo->rect.top, 48);

    // Only page 0 is on screen.
    for (const auto& c : VisibleControls(window)) {
        EXPECT_NE(c.text, "Please wait");
        EXPECT_NE(c.text, "OK");
        EXPECT_NE(c.windowClass, "msctls_progress32");
        EXPECT_NE(c.windowClass, "ComboBox");
    }
    EXPECT_TRUE(SaveScreenshot(window, "page0-GetInstallPath"));

    Click(FindControl(window, "Button", "Exit")->window);
    EXPECT_EQ(setup.WaitForExit(), 0u);
}

// Each case starts a program of its own, since a successful case ends it. WaitForExit gives no
// value on a timeout, which fails the comparison with 0, and the destructor then ends the program
// before the next case starts.
TEST(WizardWindow, EscapeAndAltF4AndTheCloseBoxEndTheProgram) {
    struct Case {
        const char* what;
        std::function<void(HWND)> act;
    };
    const Case cases[] = {
        {"Esc in the edit box",
         [](HWND w) {
             Click(FindControlOfClass(w, "Edit")->window);
             // The click puts the focus in the edit box, and PressKey posts to the control that
             // has the focus, so Esc arrives there and not at the window.
             PressKey(w, VK_ESCAPE);
         }},
        {"Alt+F4", [](HWND w) { PressAltKey(w, VK_F4); }},
        {"close box", [](HWND w) { ASSERT_TRUE(ClickCloseBox(w)); }},
    };
    for (const auto& c : cases) {
        ProgramUnderTest setup(SetupExe());
        HWND window = setup.WaitForWindow(kTitle);
        ASSERT_NE(window, nullptr) << c.what;
        c.act(window);
        EXPECT_EQ(setup.WaitForExit(), 0u) << c.what;
    }
}

}  // namespace
}  // namespace oxu::e2e
