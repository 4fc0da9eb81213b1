// The "..." dialog in its real window: where it opens, a person's choice of
// another folder, Esc, and the minimum size.
#include <gtest/gtest.h>

#include <utility>

#include "tests/e2e/E2eEnvironment.h"
#include "tests/e2e/RemoteTreeView.h"
#include "tests/e2e/WindowDriver.h"

namespace oxu::e2e {
namespace {

constexpr const char* kWizardTitle = "OXU Installer";
constexpr const char* kDialogTitle = "Choose a Directory";

// The wizard with its "..." dialog open.
class ChooseDirectoryWindow : public ::testing::Test {
protected:
    void SetUp() override {
        wizard = setup.WaitForWindow(kWizardTitle);
        ASSERT_NE(wizard, nullptr);
        Click(FindControl(wizard, "Button", "...")->window);
        dialog = setup.WaitForWindow(kDialogTitle);
        ASSERT_NE(dialog, nullptr);
        auto control = FindControlOfClass(dialog, "SysTreeView32");
        ASSERT_TRUE(control);
        tree = std::make_unique<RemoteTreeView>(control->window);
    }
    void TearDown() override {
        if (::IsWindow(dialog)) PressKey(dialog, VK_ESCAPE);
        if (wizard) Click(FindControl(wizard, "Button", "Exit")->window);
        EXPECT_EQ(setup.WaitForExit(), 0u);
    }

    std::string EditText() const { return FindControlOfClass(wizard, "Edit")->text; }
    std::string PanelText() const {
        // The top panel is the container that holds no buttons; its text is the install folder.
        for (const auto& c : VisibleControls(dialog))
            if (c.windowClass == "OxuContainer" && c.rect.top == 0) return c.text;
        return {};
    }
    // A person clicks a folder's name and waits for it to be selected.
    bool ClickItem(HTREEITEM item) {
        const auto rect = tree->TextRect(item);
        if (!rect) return false;
        ClickAt(tree->Window(), POINT{(rect->left + rect->right) / 2, (rect->top + rect->bottom) / 2});
        return WaitUntil([&] { return tree->Selected() == item; }, 5s);
    }
    // Where OK and Cancel stand in the bottom panel.
    std::pair<int, int> ButtonLefts() const {
        HWND ok = FindControl(dialog, "Button", "OK")->window;
        HWND cancel = FindControl(dialog, "Button", "Cancel")->window;
        RECT panel{}, okRect{}, cancelRect{};
        ::GetWindowRect(::GetParent(ok), &panel);
        ::GetWindowRect(ok, &okRect);
        ::GetWindowRect(cancel, &cancelRect);
        return {okRect.left - panel.left, cancelRect.left - panel.left};
    }
    bool WaitClosed() {
        return WaitUntil([&] { return !::IsWindow(dialog) || !::IsWindowVisible(dialog); }, 5s);
    }

    ProgramUnderTest setup{SetupExe()};
    HWND wizard = nullptr;
    HWND dialog = nullptr;
    std::unique_ptr<RemoteTreeView> tree;
};

TEST_F(ChooseDirectoryWindow, OpensAtProgramFilesAndOkTakesTheClickedFolder) {
    const HTREEITEM programFiles = tree->Selected();
    ASSERT_NE(programFiles, nullptr);
    const std::string programFilesDir = ProgramFilesOfTheProgram();
    EXPECT_EQ(tree->Text(programFiles), programFilesDir.substr(programFilesDir.rfind('\\') + 1));
    const HTREEITEM drive = tree->Parent(programFiles);
    EXPECT_EQ(tree->Parent(drive), nullptr);
    const std::string driveText = tree->Text(drive);
    EXPECT_TRUE(driveText == "C:" || driveText.ends_with(" (C:)")) << driveText;
    EXPECT_TRUE(tree->Expanded(drive));
    EXPECT_TRUE(tree->Expanded(programFiles));
    EXPECT_EQ(PanelText(), programFilesDir + "\\OXU");
    EXPECT_TRUE(SaveScreenshot(dialog, "choose-directory"));

    const HTREEITEM windows = tree->FindChild(drive, "windows");
    ASSERT_NE(windows, nullptr);
    const std::string chosen = "C:\\" + tree->Text(windows) + "\\";
    ASSERT_TRUE(ClickItem(windows));
    EXPECT_TRUE(WaitUntil([&] { return PanelText() == chosen + "OXU"; }, 5s)) << PanelText();
    Click(FindControl(dialog, "Button", "OK")->window);
    ASSERT_TRUE(WaitClosed());
    EXPECT_EQ(EditText(), chosen + "OXU\\");
}

TEST_F(ChooseDirectoryWindow, EscapeLeavesTheInstallFolderAsItWas) {
    const HTREEITEM windows = tree->FindChild(tree->Parent(tree->Selected()), "windows");
    ASSERT_NE(windows, nullptr);
    ASSERT_TRUE(ClickItem(windows));
    PressKey(dialog, VK_ESCAPE);
    ASSERT_TRUE(WaitClosed());
    EXPECT_EQ(EditText(), ProposedInstallDir());
}

TEST_F(ChooseDirectoryWindow, OpensWithTheButtonsPlacedAndShrinkingSnapsBackToTheMinimum) {
    // Opened untouched at the designed width 336: a gap of 37, OK at 74 and Cancel at 186.
    EXPECT_EQ(ButtonLefts(), (std::pair{74, 186}));

    ::SetWindowPos(dialog, nullptr, 0, 0, 200, 150, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT outer{};
    EXPECT_TRUE(WaitUntil(
        [&] {
            ::GetWindowRect(dialog, &outer);
            return outer.right - outer.left == 300 && outer.bottom - outer.top == 250;
        },
        5s))
        << outer.right - outer.left << " x " << outer.bottom - outer.top;
    // a = 300 - 2 x 75, g = 30: OK at 60 and Cancel at 165.
    EXPECT_EQ(ButtonLefts(), (std::pair{60, 165}));
}

}  // namespace
}  // namespace oxu::e2e
