// Whole installations in the real window under Wine, driven by clicks and
// keys; then the files, registry entries and shortcuts are read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/win32/Boundary.h"
#include "tests/e2e/E2eEnvironment.h"
#include "tests/e2e/InstalledProduct.h"
#include "tests/e2e/WindowDriver.h"  // before commctrl.h

#include <commctrl.h>

#include "tests/win/system/ScratchFolder.h"
#include "tests/win/system/ShellLinkReader.h"

namespace oxu::e2e {
namespace {

constexpr const char* kTitle = "OXU Installer";

// A message box of the program, among its top-level windows.
// Selects everything in the install-path box and types over it, as a person would.
void TypeInstallPath(HWND window, const std::string& path) {
    HWND edit = FindControlOfClass(window, "Edit")->window;
    Click(edit);
    ::PostMessageA(edit, EM_SETSEL, 0, -1);
    TypeText(window, path);
    ASSERT_TRUE(WaitUntil([&] { return WindowText(edit) == path; }, 5s));
}

bool OnLinkPage(HWND window) { return FindControlOfClass(window, "ComboBox").has_value(); }
bool Finished(HWND window) { return FindControl(window, "Static", "OXU Installation finished").has_value(); }

// What the "File" and "Total" bars show, in that order (top to bottom on their page, shown or not).
std::vector<int> BarPositions(HWND window) {
    std::vector<ShownControl> bars;
    for (auto& c : AllControls(window))
        if (c.windowClass == PROGRESS_CLASSA) bars.push_back(c);
    std::sort(bars.begin(), bars.end(), [](const auto& a, const auto& b) { return a.rect.top < b.rect.top; });
    std::vector<int> positions;
    for (const auto& bar : bars) positions.push_back(static_cast<int>(::SendMessageA(bar.window, PBM_GETPOS, 0, 0)));
    return positions;
}
bool OnPage0(HWND window) { return FindControl(window, "Button", "Install").has_value(); }

std::vector<std::string> ComboItems(HWND combo) {
    std::vector<std::string> items;
    const auto count = ::SendMessageA(combo, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        WCHAR wide[MAX_PATH] = {};
        ::SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(wide));
        items.push_back(win32::Utf8(wide));
    }
    return items;
}

TEST(InstallWindow, WholeInstallationByKeysAndClicks) {
    ProgramUnderTest setup(SetupExe());
    HWND window = setup.WaitForWindow(kTitle);
    ASSERT_NE(window, nullptr);
    const std::string installDir = ProposedInstallDir();
    ASSERT_EQ(WindowText(FindControlOfClass(window, "Edit")->window), installDir);

    PressKey(window, VK_RETURN);
    ASSERT_TRUE(WaitUntil([&] { return OnLinkPage(window); }, kInstallTimeout));
    // The last events of the payload left both bars full, though their page is no longer shown.
    EXPECT_TRUE(WaitUntil([&] { return BarPositions(window) == std::vector<int>{100, 100}; }, 2s))
        << BarPositions(window)[0] << " " << BarPositions(window)[1];

    const auto combo = FindControlOfClass(window, "ComboBox");
    EXPECT_EQ(WindowText(combo->window), "Programs\\OXU\\");
    const auto items = ComboItems(combo->window);
    ASSERT_GE(items.size(), 2u);
    EXPECT_EQ(items[0], "Programs\\OXU\\");
    EXPECT_EQ(items[1], "Programs\\");
    EXPECT_TRUE(SaveScreenshot(window, "page2-MakeLinks"));

    Click(FindControlOfClass(window, "Edit")->window);  // the combo box's own edit field
    PressKey(window, VK_RETURN);
    ASSERT_TRUE(WaitUntil([&] { return Finished(window); }));
    EXPECT_TRUE(SaveScreenshot(window, "page3-Finished"));

    const std::string linkDir = ProgramsFolder() + "\\OXU\\";
    ExpectPayloadIn(installDir);
    ExpectRegisteredAndLinked(installDir, linkDir);

    PressKey(window, VK_RETURN);
    EXPECT_EQ(setup.WaitForExit(), 0u);
}

// 30 folders of 10 characters below C:\, 333 characters in all.
class DeepFolder {
public:
    DeepFolder() {
        for (int i = 0; i < 30; ++i) path_ += "oxu-e2e-" + std::to_string(10 + i) + "\\";
        test::RemoveTree(Top());
    }
    ~DeepFolder() { test::RemoveTree(Top()); }
    const std::string& Path() const { return path_; }

private:
    std::string Top() const { return path_.substr(0, path_.find('\\', 3)); }

    std::string path_ = "C:\\";
};

// Windows' file calls take no longer path (Wine's UTF-16 calls do): either
// the step names the folder and reports that it cannot be used, or it
// installs there whole; never "finished" with entries that point nowhere.
TEST(InstallWindow, AFolderLongerThanMaxPathIsNamedAndReportedNotHalfInstalled) {
    const DeepFolder folder;
    const std::string& deep = folder.Path();
    ASSERT_EQ(deep.size(), 333u);
    test::RemoveTree(ProgramsFolder() + "\\OXU");
    ::RegDeleteKeyExA(HKEY_LOCAL_MACHINE, kUninstallKey, ProgramRegistryView(), 0);
    ProgramUnderTest setup(SetupExe());
    HWND window = setup.WaitForWindow(kTitle);
    ASSERT_NE(window, nullptr);
    TypeInstallPath(window, deep);
    Click(FindControl(window, "Button", "Install")->window);

    HWND report = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return OnLinkPage(window) || (report = setup.WaitForMessageBox(kTitle, 0ms)); },
                          kInstallTimeout));
    if (!report) {
        Click(FindControl(window, "Button", "OK")->window);
        ASSERT_TRUE(WaitUntil([&] { return FindControl(window, "Button", "Exit").has_value(); }, kInstallTimeout));
        EXPECT_EQ(RegString(HKEY_LOCAL_MACHINE, kUninstallKey, "InstallLocation"), deep);
        Click(FindControl(window, "Button", "Exit")->window);
        EXPECT_EQ(setup.WaitForExit(), 0u);
        return;
    }
    const std::string cannotCreate = "Cannot create file \"" + deep;
    const auto texts = VisibleControls(report);
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const auto& c) { return c.text.starts_with(cannotCreate); }));
    Click(FindControl(report, "Button", "OK")->window);
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(report); }));
    EXPECT_TRUE(FindControl(window, "Static", deep)) << "the label does not name the install folder";
    EXPECT_FALSE(OnLinkPage(window));
    EXPECT_FALSE(test::FolderExists(ProgramsFolder() + "\\OXU"));
    EXPECT_FALSE(RegString(HKEY_LOCAL_MACHINE, kUninstallKey, "UninstallString"));
    ASSERT_TRUE(ClickCloseBox(window));
    EXPECT_EQ(setup.WaitForExit(), 0u);
}

TEST(InstallWindow, ALinkFolderSetOnTheComboBoxFromOutsideIsTheOneUsed) {
    test::ScratchFolder scratch("C:\\oxu-e2e-set-text");
    test::RemoveTree(ProgramsFolder() + "\\Games");
    ProgramUnderTest setup(SetupExe());
    HWND window = setup.WaitForWindow(kTitle);
    ASSERT_NE(window, nullptr);
    TypeInstallPath(window, scratch.Path() + "\\");
    Click(FindControl(window, "Button", "Install")->window);
    ASSERT_TRUE(WaitUntil([&] { return OnLinkPage(window); }, kInstallTimeout));

    // As accessibility and automation tools set a text: on the window, without keys.
    // The proposal ends in "OXU\"; "Games\OXU\" in its place moves the links one folder down.
    HWND combo = FindControlOfClass(window, "ComboBox")->window;
    const std::string proposal = WindowText(combo);
    ASSERT_TRUE(proposal.ends_with("OXU\\")) << proposal;
    const std::string moved = proposal.substr(0, proposal.size() - 4) + "Games\\OXU\\";
    ::SendMessageA(combo, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(moved.c_str()));
    Click(FindControl(window, "Button", "OK")->window);
    ASSERT_TRUE(WaitUntil([&] { return Finished(window); }));
    EXPECT_TRUE(test::ReadShellLink(ProgramsFolder() + "\\Games\\OXU\\OXU.lnk"));
    test::RemoveTree(ProgramsFolder() + "\\Games");
    Click(FindControl(window, "Button", "Exit")->window);
    EXPECT_EQ(setup.WaitForExit(), 0u);
}

TEST(InstallWindow, BackslashAsksAboutTheSpaceAndInstallsAtTheRoot) {
    // The program starts in this driver's current folder; "\" means its drive's root.
    ASSERT_TRUE(::SetCurrentDirectoryA("C:\\"));
    ProgramUnderTest setup(SetupExe());
    HWND window = setup.WaitForWindow(kTitle);
    ASSERT_NE(window, nullptr);
    TypeInstallPath(window, "\\");

    for (const char* answer : {"&Yes", "&No"}) {
        Click(FindControl(window, "Button", "Install")->window);
        HWND question = setup.WaitForMessageBox("Error: not enough disk space");
        ASSERT_NE(question, nullptr) << answer;
        EXPECT_TRUE(FindControl(question, "Static", "I need at least 11000000 Bytes free disk space.\rCancel installation?"));
        EXPECT_TRUE(FindControl(question, "Button", "&No"));
        const bool cancel = std::string(answer) == "&Yes";
        if (cancel) {
            EXPECT_TRUE(SaveScreenshot(question, "question-not-enough-space"));
        }
        Click(FindControl(question, "Button", answer)->window);
        if (cancel) {
            ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(question); }));
            EXPECT_TRUE(OnPage0(window));
            EXPECT_EQ(WindowText(FindControlOfClass(window, "Edit")->window), "\\");
        }
    }
    ASSERT_TRUE(WaitUntil([&] { return OnLinkPage(window); }, kInstallTimeout));
    ExpectPayloadIn("C:\\");
    Click(FindControl(window, "Button", "Exit")->window);
    EXPECT_EQ(setup.WaitForExit(), 0u);
}

TEST(InstallWindow, DigitFirstIsReportedAsARangeError) {
    ProgramUnderTest setup(SetupExe());
    HWND window = setup.WaitForWindow(kTitle);
    ASSERT_NE(window, nullptr);
    TypeInstallPath(window, "1\\OXU");
    PressKey(window, VK_RETURN);
    HWND report = setup.WaitForMessageBox(kTitle);
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(FindControl(report, "Static", "Range check error"));
    EXPECT_TRUE(SaveScreenshot(report, "error-range-check"));
    Click(FindControl(report, "Button", "OK")->window);
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(report); }));
    EXPECT_TRUE(OnPage0(window));
    EXPECT_EQ(WindowText(FindControlOfClass(window, "Edit")->window), "1\\OXU");
    EXPECT_FALSE(test::FolderExists("C:\\OXU"));
    Click(FindControl(window, "Button", "Exit")->window);
    EXPECT_EQ(setup.WaitForExit(), 0u);
}

TEST(InstallWindow, FileInTheWayIsPassedOver) {
    test::ScratchFolder scratch("C:\\oxu-e2e-in-the-way");
    std::ofstream(scratch.Path() + "\\notes.txt") << "in the way";
    ProgramUnderTest setup(SetupExe());
    HWND window = setup.WaitForWindow(kTitle);
    ASSERT_NE(window, nullptr);
    TypeInstallPath(window, scratch.Path() + "\\notes.txt\\OXU\\");
    Click(FindControl(window, "Button", "Install")->window);
    ASSERT_TRUE(WaitUntil([&] { return OnLinkPage(window); }, kInstallTimeout));
    ExpectPayloadIn(scratch.Path() + "\\OXU\\");
    EXPECT_TRUE(test::FileExists(scratch.Path() + "\\notes.txt"));
    Click(FindControl(window, "Button", "Exit")->window);
    EXPECT_EQ(setup.WaitForExit(), 0u);
}

// A second name of another file where a payload file goes passes the check
// before the first write, and is refused when the unpacking reaches it.
TEST(InstallWindow, UnpackingErrorLeavesTheDecompressPageAndNothingWritten) {
    test::ScratchFolder scratch("C:\\oxu-e2e-unpack-error");
    const std::string victim = scratch.Path() + "\\victim.txt";
    std::ofstream(victim) << "kept";
    ASSERT_TRUE(::CreateHardLinkW(win32::Wide(scratch.Path() + "\\OXU.wri").c_str(), win32::Wide(victim).c_str(), nullptr));
    ProgramUnderTest setup(SetupExe());
    HWND window = setup.WaitForWindow(kTitle);
    ASSERT_NE(window, nullptr);
    TypeInstallPath(window, scratch.Path());
    Click(FindControl(window, "Button", "Install")->window);
    HWND report = setup.WaitForMessageBox(kTitle, kInstallTimeout);
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(FindControl(report, "Static",
                            "Cannot create file \"" + scratch.Path() + "\\OXU.wri\": it has other names (hard links)"));
    Click(FindControl(report, "Button", "OK")->window);
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(report); }));

    // Page 1 stays, showing the folder and the last file begun; it has no button.
    EXPECT_TRUE(FindControl(window, "Static", scratch.Path() + "\\"));
    EXPECT_TRUE(FindControl(window, "Static", "Extracting : OXU_Edit.exe"));
    EXPECT_FALSE(FindControlOfClass(window, "Button"));
    EXPECT_TRUE(SaveScreenshot(window, "page1-Decompress"));
    // The files change as one step: none was written, nothing staged is left, the victim is whole.
    EXPECT_FALSE(test::FileExists(scratch.Path() + "\\OXU_Edit.exe"));
    EXPECT_FALSE(test::FileExists(scratch.Path() + "\\OXU-Setup.journal"));
    std::ifstream kept(victim);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "kept");
    ASSERT_TRUE(ClickCloseBox(window));
    EXPECT_EQ(setup.WaitForExit(), 0u);
}

TEST(InstallWindow, CloseDuringUnpackingEndsAfterTheStepWithoutLinks) {
    test::ScratchFolder scratch("C:\\oxu-e2e-closed");
    test::RemoveTree(ProgramsFolder() + "\\OXU");
    ::RegDeleteKeyExA(HKEY_LOCAL_MACHINE, kUninstallKey, ProgramRegistryView(), 0);
    ProgramUnderTest setup(SetupExe());
    HWND window = setup.WaitForWindow(kTitle);
    ASSERT_NE(window, nullptr);
    TypeInstallPath(window, scratch.Path() + "\\");

    // The close request waits in the queue behind the click until the unpacking lets messages in.
    HWND install = FindControl(window, "Button", "Install")->window;
    ::PostMessageA(install, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    ::PostMessageA(install, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    ::PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(setup.WaitForExit(kInstallTimeout), 0u);
    ExpectPayloadIn(scratch.Path() + "\\");
    EXPECT_FALSE(test::FolderExists(ProgramsFolder() + "\\OXU"));
    EXPECT_FALSE(RegString(HKEY_LOCAL_MACHINE, kUninstallKey, "DisplayName"));
}

}  // namespace
}  // namespace oxu::e2e
