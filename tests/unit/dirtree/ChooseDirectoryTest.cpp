/*
 * Tests the folder dialog twice over: through the wizard button that opens it, and as a form on
 * its own. The fixture prepares a disk and a registry value, then Open() runs a wizard, clicks its
 * browse button and hands the modal dialog to the test's callback. What the callback does there
 * decides whether the wizard's InstallDir and edit field change, and Open() copies both for
 * checking afterwards. The form tests need no wizard and drive resizing and activation directly.
 */
#include "dirtree/ChooseDirectory.h"

#include <gtest/gtest.h>

#include "app/Unit1.h"
#include "platform/memory/MemoryServices.h"

namespace oxu {
namespace {

constexpr const char* kCurrentVersion = "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion";

// The wizard on a machine with C:\Program Files and C:\Games, and a person at the dialog.
class ChooseInstallFolder : public ::testing::Test {
protected:
    ChooseInstallFolder() {
        m.fileSystem.AddDrive('C', drive::kFixed, "SYSTEM");
        m.fileSystem.MakeFolders("C:\\Program Files\\Common Files");
        m.fileSystem.MakeFolders("C:\\Games\\Arcade");
        m.registry.PutString(kCurrentVersion, "ProgramFilesDir", "C:\\Program Files");
    }
    // Opens the dialog, lets act() work on it, and returns the dialog's tree as act saw it.
    void Open(const std::function<void(ui::Form&, TDirectoryListTree&)>& act) {
        // The hook has to be in place before the click, because the dialog is opened and closed
        // within it. It holds act by reference, so it is valid only during this call; the next
        // Open() replaces it before clicking.
        m.application.whileModal = [&](ui::Form& dialog) {
            act(dialog, dialog.Get<TDirectoryListTree>("DirectoryListTree1"));
        };
        TForm1 wizard(m.services);
        m.application.Run(wizard.Form());
        m.application.Click(wizard.Button3);
        // Copied out because the wizard is destroyed when Open() returns.
        installDir = wizard.InstallDir;
        edited = wizard.InstallPathEdit.Text();
    }
    static std::string PanelText(ui::Form& dialog) { return dialog.Get<ui::Panel>("Panel1").Caption(); }

    MemoryServices m;
    std::string installDir;
    std::string edited;
};

TEST_F(ChooseInstallFolder, OpensAtProgramFilesAndOkTakesItWithTheProductFolder) {
    Open([](ui::Form& dialog, TDirectoryListTree& tree) {
        EXPECT_EQ(dialog.Caption(), "Choose a Directory");
        EXPECT_EQ(tree.GetSelectedPath(), "C:\\Program Files\\");
        EXPECT_TRUE(tree.FindNode("C:\\", false)->Expanded());
        EXPECT_TRUE(tree.FindNode("C:\\Program Files\\", false)->Expanded());
        EXPECT_EQ(PanelText(dialog), "C:\\Program Files\\OXU");
        // Opened at the designed size: the resize has placed the buttons.
        EXPECT_EQ(dialog.Get<ui::Button>("Button1").Bounds().left, 74);
        // At the designed width of 336 the expected positions fit 0.4 * 336 - 60 = 74.4 and 0.6 *
        // 336 - 15 = 186.6, both rounded down.
        EXPECT_EQ(dialog.Get<ui::Button>("Button2").Bounds().left, 186);
        dialog.Get<ui::Button>("Button1").Click();
    });
    // The panel shows the folder without a closing backslash, while the stored path carries one.
    EXPECT_EQ(installDir, "C:\\Program Files\\OXU\\");
    EXPECT_EQ(edited, "C:\\Program Files\\OXU\\");
}

TEST_F(ChooseInstallFolder, ThePanelFollowsTheSelectionAndOkTakesTheSelectedFolder) {
    struct Case {
        const char* select;
        const char* panel;
        const char* installDir;
    };
    const Case cases[] = {
        {"C:\\Games\\Arcade\\", "C:\\Games\\Arcade\\OXU", "C:\\Games\\Arcade\\OXU\\"},
        {"C:\\", "C:\\OXU", "C:\\OXU\\"},  // the drive node shows its label; the path does not
    };
    for (const Case& c : cases) {
        Open([&](ui::Form& dialog, TDirectoryListTree& tree) {
            // The lookup has to read folders on the way, since loading lists only the top level of
            // C: and Arcade lies one level deeper.
            tree.Select(tree.FindNode(c.select, true));
            EXPECT_EQ(PanelText(dialog), c.panel);
            m.application.PressEnter(dialog);
        });
        EXPECT_EQ(installDir, c.installDir);
        EXPECT_EQ(edited, c.installDir);
    }
}

TEST_F(ChooseInstallFolder, CancelEscapeOrAnyOtherCloseChangesNothing) {
    // The last entry leaves the dialog untouched, so the modal run ends without any button having
    // been pressed.
    const std::function<void(ui::Form&)> closes[] = {
        [](ui::Form& dialog) { dialog.Get<ui::Button>("Button2").Click(); },
        [this](ui::Form& dialog) { m.application.PressEscape(dialog); },
        [](ui::Form& dialog) { dialog.Close(); },
        [](ui::Form&) {},
    };
    for (const auto& close : closes) {
        Open([&](ui::Form& dialog, TDirectoryListTree& tree) {
            // Moves the selection off the proposal first. If a cancelled dialog still passed on
            // its selection, the result would be under C:\Games and the checks would fail.
            tree.Select(tree.FindNode("C:\\Games\\", false));
            close(dialog);
        });
        EXPECT_EQ(installDir, "C:\\Program Files\\OXU\\");
        EXPECT_EQ(edited, "C:\\Program Files\\OXU\\");
    }
}

TEST_F(ChooseInstallFolder, WithNothingSelectedOkGivesARelativeProductFolder) {
    // Separate services with only drive D:, because the fixture's disk has a C: that the tree
    // would open at. The registry still names C:\Program Files, which matches no node here.
    MemoryServices other;
    other.fileSystem.AddDrive('D', drive::kFixed, "DATA");
    other.registry.PutString(kCurrentVersion, "ProgramFilesDir", "C:\\Program Files");
    other.application.whileModal = [](ui::Form& dialog) {
        EXPECT_EQ(PanelText(dialog), "OXU");
        dialog.Get<ui::Button>("Button1").Click();
    };
    TForm1 wizard(other.services);
    wizard.Button3Click();
    // The selected path is empty, so only the product folder and its closing backslash remain.
    EXPECT_EQ(wizard.InstallDir, "OXU\\");
    EXPECT_EQ(wizard.InstallPathEdit.Text(), "OXU\\");
}

TEST_F(ChooseInstallFolder, AnEmptyProgramFilesLookupLeavesTheTreeWhereItOpened) {
    // Overwrites the value the fixture's constructor stored, before Open() creates the wizard that
    // reads it.
    m.registry.PutString(kCurrentVersion, "ProgramFilesDir", "");
    Open([](ui::Form& dialog, TDirectoryListTree& tree) {
        EXPECT_EQ(tree.GetSelectedPath(), "C:\\");
        EXPECT_EQ(PanelText(dialog), "C:\\OXU");
    });
}

TEST(ChooseDirectoryForm, ResizingKeepsTheMinimumAndPlacesTheButtons) {
    struct Case {
        int width, height;
        int finalWidth, finalHeight, okLeft, cancelLeft;
    };
    // The minimum is 300 by 250 and applies to each side. The row 299 by 249 lies one below both
    // limits and is raised to them, and the buttons are placed for the raised width: 0.4 * 300 -
    // 60 = 60 and 0.6 * 300 - 15 = 165.
    const Case cases[] = {
        {336, 316, 336, 316, 74, 186},
        {400, 260, 400, 260, 100, 225},
        {200, 100, 300, 250, 60, 165},
        {299, 249, 300, 250, 60, 165},
    };
    MemoryFileSystem fs;
    for (const Case& c : cases) {
        TChooseDirectoryForm dialog(fs, fs);
        dialog.Form().WindowSized(c.width, c.height);
        EXPECT_EQ(dialog.Form().Width(), c.finalWidth);
        EXPECT_EQ(dialog.Form().Height(), c.finalHeight);
        EXPECT_EQ(dialog.Button1.Bounds(), (ui::Rect{c.okLeft, 8, 75, 25}));
        EXPECT_EQ(dialog.Button2.Bounds(), (ui::Rect{c.cancelLeft, 8, 75, 25}));
    }
}

TEST(ChooseDirectoryForm, ActivatingSetsTheCaptions) {
    MemoryFileSystem fs;
    TChooseDirectoryForm dialog(fs, fs);
    // Both captions are blanked first, so the checks below pass only if activation writes them
    // again.
    dialog.Form().SetCaption("");
    dialog.Button2.SetCaption("");
    dialog.Form().Activate();
    EXPECT_EQ(dialog.Form().Caption(), "Choose a Directory");
    EXPECT_EQ(dialog.Button2.Caption(), "Cancel");
    EXPECT_EQ(dialog.DirectoryListTree1.Indent(), 19);
    EXPECT_EQ(dialog.DirectoryListTree1.GetAlign(), ui::Align::Client);
    EXPECT_FALSE(dialog.DirectoryListTree1.ScanAllDrives());
    EXPECT_FALSE(dialog.DirectoryListTree1.ScanSubDirs());
}

}  // namespace
}  // namespace oxu
