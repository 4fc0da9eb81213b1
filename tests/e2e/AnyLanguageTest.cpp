// Names in any language, as a user whose folders are named in another script
// gives them: on the command line, in the folder tree and in the link-folder
// box; then the files, the registry, the shortcuts and the log read back in
// UTF-16, and the removal that the uninstall entry runs.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/e2e/E2eEnvironment.h"
#include "tests/e2e/InstallLogFile.h"
#include "tests/e2e/InstalledProduct.h"
#include "tests/e2e/RemoteTreeView.h"
#include "tests/e2e/WindowDriver.h"
#include "tests/win/system/ScratchFolder.h"

namespace oxu::e2e {
namespace {

constexpr const char* kTitle = "OXU Installer";

bool Logged(const std::string& log, const std::string& line) {
    const auto lines = LogLines(log);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Runs a command line as the registry holds it: the quoted program, then its arguments.
std::optional<DWORD> RunCommand(const std::string& command) {
    const std::size_t programEnd = command.find('"', 1);
    ProgramUnderTest program(command.substr(1, programEnd - 1), command.substr(programEnd + 2));
    return program.WaitForExit(kInstallTimeout);
}

TEST(AnyLanguage, SilentInstallIntoAFolderOfAnyNameAndItsQuietRemoval) {
    const std::string log = "C:\\oxu-e2e-any-language.log";
    for (const char* folder : {"C:\\Jeux\\Ωmega\\游戏 OXU", "C:\\Игры\\Зоя Ωδ"}) {
        SCOPED_TRACE(folder);
        const std::string top(folder, std::string_view(folder).find('\\', 3));
        test::ScratchFolder scratch(top);
        ::DeleteFileW(L"C:\\oxu-e2e-any-language.log");

        ProgramUnderTest setup(SetupExe(), "/S /LOG=" + log + " /D=" + folder);
        ASSERT_EQ(setup.WaitForExit(kInstallTimeout), 0u);
        const std::string installDir = std::string(folder) + "\\";
        const std::string linkDir = ProgramsFolder() + "\\OXU\\";
        ExpectPayloadIn(installDir);
        ExpectRegisteredAndLinked(installDir, linkDir);
        EXPECT_TRUE(Logged(log, "Install folder: " + installDir));
        EXPECT_TRUE(Logged(log, "Link: " + linkDir + "OXU.lnk -> " + installDir + "oxu.exe"));

        const auto quiet = RegString(HKEY_LOCAL_MACHINE, kUninstallKey, "QuietUninstallString");
        ASSERT_TRUE(quiet);
        EXPECT_EQ(RunCommand(*quiet), 0u);
        EXPECT_TRUE(WaitUntil([&] { return !test::FolderExists(installDir); }, 10s)) << installDir;
        EXPECT_FALSE(test::FolderExists(linkDir));
        EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kUninstallKey));
    }
    ::DeleteFileW(L"C:\\oxu-e2e-any-language.log");
}

// A fullwidth quotation mark (U+FF02) is a letter of the name, not a quote:
// it splits no argument, and a /S between two of them is no switch.
TEST(AnyLanguage, FullwidthQuotationMarksStayInsideTheLogsName) {
    test::ScratchFolder logs("C:\\logs");
    test::ScratchFolder quoted("C:\\Quoted");
    {
        ProgramUnderTest setup(SetupExe(), "\"/LOG=C:\\logs\\a＂ ＂b.log\" /S /D=C:\\Quoted\\OXU");
        EXPECT_EQ(setup.WaitForExit(kInstallTimeout), 0u);
    }
    EXPECT_TRUE(Logged("C:\\logs\\a＂ ＂b.log", "Result: 0 (installed)"));
    EXPECT_FALSE(test::FileExists("C:\\logs\\a"));

    // "/" separates folders: a log of that name cannot be opened, so the line is refused.
    ProgramUnderTest refused(SetupExe(), "\"/LOG=C:\\logs\\a＂ /S ＂.log\" /S /D=C:\\Quoted\\Other");
    EXPECT_EQ(refused.WaitForExit(kInstallTimeout), 2u);
    EXPECT_FALSE(test::FileExists("C:\\logs\\a"));
    EXPECT_FALSE(test::FolderExists("C:\\Quoted\\Other"));
}

// An unpaired surrogate is no letter of any name: a line that holds one is
// refused whole by both programs (exit 2), where a lenient conversion would
// have installed into, or removed, a folder named with U+FFFD in its place.
TEST(AnyLanguage, ACommandLineWithAnUnpairedSurrogateIsRefusedByBothPrograms) {
    test::ScratchFolder scratch("C:\\Sur");
    const auto nothingIn = [](const std::wstring& folder) {
        WIN32_FIND_DATAW entry;
        win32::UniqueFind search(::FindFirstFileW((folder + L"\\*").c_str(), &entry));
        if (!search) return true;
        do {
            const std::wstring_view name = entry.cFileName;
            if (name != L"." && name != L"..") return false;
        } while (::FindNextFileW(search.get(), &entry));
        return true;
    };
    for (const wchar_t* unpaired : {L"\xD800", L"\xDC00"}) {
        ProgramUnderTest setup(SetupExe(), L"/S /D=C:\\Sur\\A" + std::wstring(unpaired) + L"B");
        EXPECT_EQ(setup.WaitForExit(kInstallTimeout), 2u);
    }
    EXPECT_TRUE(nothingIn(L"C:\\Sur"));
    const auto registered = RegString(HKEY_LOCAL_MACHINE, kUninstallKey, "InstallLocation");
    EXPECT_FALSE(registered && registered->rfind("C:\\Sur\\", 0) == 0) << *registered;
    {
        ProgramUnderTest setup(SetupExe(), std::wstring(L"/D=C:\\Sur\\A\xD800") + L"B");
        HWND usage = setup.WaitForMessageBox(kTitle);
        ASSERT_NE(usage, nullptr);
        EXPECT_NE(MessageBoxText(usage).find("not text"), std::string::npos) << MessageBoxText(usage);
        Click(FindControl(usage, "Button", "OK")->window);
        EXPECT_EQ(setup.WaitForExit(), 2u);
    }
    EXPECT_TRUE(nothingIn(L"C:\\Sur"));

    // The uninstaller, given the installation's folder and a link folder with an unpaired surrogate.
    ProgramUnderTest install(SetupExe(), "/S /D=C:\\Sur\\OXU");
    ASSERT_EQ(install.WaitForExit(kInstallTimeout), 0u);
    const std::string linkDir = ProgramsFolder() + "\\OXU\\";
    {
        ProgramUnderTest uninstall("C:\\Sur\\OXU\\uninstoxu.exe",
                                   L"\"C:\\Sur\\OXU\\\" \"" + win32::Wide(ProgramsFolder()) + L"\\OXU\xDC00\\\" /S");
        EXPECT_EQ(uninstall.WaitForExit(60s), 2u);
    }
    ExpectPayloadIn("C:\\Sur\\OXU\\");
    ExpectRegisteredAndLinked("C:\\Sur\\OXU\\", linkDir);
    const auto quiet = RegString(HKEY_LOCAL_MACHINE, kUninstallKey, "QuietUninstallString");
    ASSERT_TRUE(quiet);
    EXPECT_EQ(RunCommand(*quiet), 0u);
    EXPECT_TRUE(WaitUntil([] { return !test::FolderExists("C:\\Sur\\OXU"); }, 10s));
}

// The folder tree shows a folder by its own name, returns it when chosen, and
// a link folder typed in another script is the one made.
TEST(AnyLanguage, TheWizardInstallsIntoAFolderChosenInTheTreeWithLinksUnderATypedName) {
    test::ScratchFolder games("C:\\游戏");
    const std::string linkName = "Игры Ωδ";
    test::RemoveTree(ProgramsFolder() + "\\" + linkName);
    ProgramUnderTest setup(SetupExe());
    HWND wizard = setup.WaitForWindow(kTitle);
    ASSERT_NE(wizard, nullptr);
    Click(FindControl(wizard, "Button", "...")->window);
    HWND dialog = setup.WaitForWindow("Choose a Directory");
    ASSERT_NE(dialog, nullptr);
    const RemoteTreeView tree(FindControlOfClass(dialog, "SysTreeView32")->window);
    const HTREEITEM drive = tree.Parent(tree.Selected());
    const HTREEITEM folder = tree.FindChild(drive, "游戏");
    ASSERT_NE(folder, nullptr) << "no item reads 游戏";
    EXPECT_EQ(tree.Text(folder), "游戏");
    // Below the folders that the earlier tests left on C: it may lie out of
    // view, and the dialog may still be scrolling its first selection into
    // view as the click comes: a person scrolls to it and clicks again.
    ASSERT_TRUE(WaitUntil([&] {
        ::SendMessageW(tree.Window(), TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(folder));
        const auto rect = tree.TextRect(folder);
        if (rect) ClickAt(tree.Window(), POINT{(rect->left + rect->right) / 2, (rect->top + rect->bottom) / 2});
        return WaitUntil([&] { return tree.Selected() == folder; }, 1s);
    }, 10s));
    Click(FindControl(dialog, "Button", "OK")->window);
    const std::string installDir = "C:\\游戏\\OXU\\";
    ASSERT_TRUE(WaitUntil([&] { return WindowText(FindControlOfClass(wizard, "Edit")->window) == installDir; }, 5s));

    Click(FindControl(wizard, "Button", "Install")->window);
    ASSERT_TRUE(WaitUntil([&] { return FindControlOfClass(wizard, "ComboBox").has_value(); }, kInstallTimeout));
    HWND linkEdit = FindControlOfClass(wizard, "Edit")->window;  // the combo box's own edit field
    Click(linkEdit);
    ::PostMessageW(linkEdit, EM_SETSEL, 0, -1);
    // As the box offers its folders: under the Start menu.
    TypeText(wizard, "Programs\\" + linkName);
    ASSERT_TRUE(WaitUntil([&] { return WindowText(linkEdit) == "Programs\\" + linkName; }, 5s));
    Click(FindControl(wizard, "Button", "OK")->window);
    ASSERT_TRUE(WaitUntil([&] { return FindControl(wizard, "Static", "OXU Installation finished").has_value(); }));

    ExpectPayloadIn(installDir);
    ExpectRegisteredAndLinked(installDir, ProgramsFolder() + "\\" + linkName + "\\");
    Click(FindControl(wizard, "Button", "Exit")->window);
    EXPECT_EQ(setup.WaitForExit(), 0u);
    test::RemoveTree(ProgramsFolder() + "\\" + linkName);
}

}  // namespace
}  // namespace oxu::e2e
