// Installing over an installation: the installer finds it, updates it in its
// own folder, and refuses while the game holds its files, changing nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <iterator>
#include <map>

#include "tests/e2e/E2eEnvironment.h"
#include "tests/e2e/InstalledProduct.h"
#include "tests/e2e/WindowDriver.h"
#include "tests/win/system/ScratchFolder.h"

namespace oxu::e2e {
namespace {

// Both tests run the real setup program against one folder more than once and judge it by what the
// machine then holds: files, registry, links, window texts and exit codes. The first installs,
// installs again and uninstalls through the registered quiet command. The second takes a snapshot
// of the folder with FilesIn, keeps OXU.exe held, and compares a new snapshot after each refusal.
// Its order matters: the silent run comes before the wizard, and the wizard that was refused is
// the one that later succeeds.
constexpr const char* kTitle = "OXU Installer";

// Meant for the first page only: on the link page the same search would meet the combo box's own
// edit field.
HWND InstallPathEdit(HWND window) { return FindControlOfClass(window, "Edit")->window; }
bool OnPage0(HWND window) { return FindControl(window, "Button", "Install").has_value(); }
bool OnLinkPage(HWND window) { return FindControlOfClass(window, "ComboBox").has_value(); }

// Returns once the box is destroyed, so a later search cannot meet it again. A failed ASSERT
// leaves only this helper; the calling test goes on.
void ClickOk(HWND box) {
    Click(FindControl(box, "Button", "OK")->window);
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(box); }));
}

// "Install" with the proposal, then "OK" on the link page with its proposal.
void InstallTheProposal(HWND window) {
    Click(FindControl(window, "Button", "Install")->window);
    // The link page appears after the unpacking, hence the long timeout; the "OK" button is looked
    // up only then.
    ASSERT_TRUE(WaitUntil([&] { return OnLinkPage(window); }, kInstallTimeout));
    Click(FindControl(window, "Button", "OK")->window);
    ASSERT_TRUE(WaitUntil([&] { return FindControl(window, "Static", "OXU Installation finished").has_value(); }));
}

// Each file of the folder with its bytes and its last write time.
struct FileState {
    std::string bytes;
    FILETIME written{};
    // The time is compared as well as the bytes, so rewriting a file with identical content still
    // counts as a change.
    bool operator==(const FileState& other) const {
        return bytes == other.bytes && ::CompareFileTime(&written, &other.written) == 0;
    }
};
// The folder must end in a separator, since "*" and the file names are appended directly.
// Subfolders are skipped, and a failed search gives an empty map.
std::map<std::string, FileState> FilesIn(const std::string& folder) {
    std::map<std::string, FileState> files;
    WIN32_FIND_DATAA entry;
    win32::UniqueFind search(::FindFirstFileA((folder + "*").c_str(), &entry));
    if (!search) return files;
    do {
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        std::ifstream in(folder + entry.cFileName, std::ios::binary);
        files[entry.cFileName] = {{std::istreambuf_iterator<char>(in), {}}, entry.ftLastWriteTime};
    } while (::FindNextFileA(search.get(), &entry));
    return files;
}

TEST(UpdateInstall, ASecondInstallUpdatesTheFirstInItsFolderAndTheUninstallerRemovesAll) {
    const std::string installDir = "C:\\Games\\OXU\\";
    const std::string linkDir = ProgramsFolder() + "\\OXU\\";
    // Leftovers of a run that stopped at an ASSERT, and so never reached the cleanup at the end,
    // would falsify this one.
    test::RemoveTree("C:\\Games");
    test::RemoveTree(linkDir);
    {
        ProgramUnderTest setup(SetupExe(), "/D=" + installDir);
        HWND window = setup.WaitForWindow(kTitle);
        ASSERT_NE(window, nullptr);
        InstallTheProposal(window);
        Click(FindControl(window, "Button", "Exit")->window);
        EXPECT_EQ(setup.WaitForExit(), 0u);
    }
    {
        // No /D= this time: the proposed folder can only match if setup finds the first
        // installation.
        ProgramUnderTest setup(SetupExe());
        HWND window = setup.WaitForWindow(kTitle);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(WindowText(InstallPathEdit(window)), installDir);
        InstallTheProposal(window);
        Click(FindControl(window, "Button", "Exit")->window);
        EXPECT_EQ(setup.WaitForExit(), 0u);
    }
    ExpectPayloadIn(installDir);
    ExpectRegisteredAndLinked(installDir, linkDir);

    const QuietUninstall quiet = QuietUninstallCommand();
    ASSERT_EQ(quiet.program, installDir + "uninstoxu.exe");
    ProgramUnderTest uninstall(quiet.program, quiet.arguments);
    EXPECT_EQ(uninstall.WaitForExit(30s), 0u);
    EXPECT_TRUE(WaitUntil([&] { return !test::FolderExists(installDir); }, 10s)) << "the install folder stays";
    EXPECT_FALSE(test::FolderExists(linkDir));
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kUninstallKey));
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kTypeKey));
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kExtensionKey));
    test::RemoveTree("C:\\Games");
}

TEST(UpdateInstall, FilesInUseChangeNothingUntilTheGameEnds) {
    test::ScratchFolder scratch("C:\\oxu-e2e-in-use");
    const std::string installDir = scratch.Path() + "\\";
    {
        ProgramUnderTest first(SetupExe(), "/S /D=" + installDir);
        ASSERT_EQ(first.WaitForExit(kInstallTimeout), 0u);
    }
    const auto installed = FilesIn(installDir);
    // Also keeps the later comparisons meaningful, as two empty maps would be equal.
    ASSERT_EQ(installed.size(), 14u);

    ProgramUnderTest running(installDir + "OXU.exe");
    HWND gameWindow = running.WaitForMessageBox("OXU");
    ASSERT_NE(gameWindow, nullptr) << "the installed game's stand-in does not run";
    // Windows keeps a running program's file from being opened for writing. Where
    // Wine does not, the test holds the file as the running game would.
    const std::string game = installDir + "OXU.exe";
    win32::UniqueFile heldByTheTest;
    // The probe shares nothing, but its temporary handle closes when the condition has been
    // evaluated, before the body opens the file again.
    if (win32::UniqueFile(::CreateFileA(game.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr))) {
        // Sharing for reading only blocks writers, yet still lets FilesIn read the file.
        heldByTheTest.reset(::CreateFileA(game.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(heldByTheTest);
        std::cout << "note: this Wine lets a running program's file be opened for writing; the test holds it\n";
    }

    // Unattended, the refusal ends with code 3 and the reason in the log (before the
    // wizard opens, which would hold the one run at a time there may be).
    const test::ScratchFolder logFolder("C:\\oxu-e2e-in-use-log");
    // Outside the install folder, where the log would show up as an extra file in the comparison.
    const std::string log = logFolder.Path() + "\\in-use.log";
    {
        ProgramUnderTest silent(SetupExe(), "/S /LOG=" + log);
        EXPECT_EQ(silent.WaitForExit(kInstallTimeout), 3u);
    }
    std::ifstream logFile(log, std::ios::binary);
    const std::string logText{std::istreambuf_iterator<char>(logFile), {}};
    EXPECT_NE(logText.find("Error: \"" + installDir + "OXU.exe\" is in use by another program."), std::string::npos)
        << logText;
    EXPECT_TRUE(FilesIn(installDir) == installed) << "a file was written";

    ProgramUnderTest setup(SetupExe());
    HWND window = setup.WaitForWindow(kTitle);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(WindowText(InstallPathEdit(window)), installDir);
    Click(FindControl(window, "Button", "Install")->window);
    HWND report = setup.WaitForMessageBox(kTitle, kInstallTimeout);
    ASSERT_NE(report, nullptr) << "no message";
    EXPECT_EQ(MessageBoxText(report), "\"" + installDir + "OXU.exe\" is in use by another program. Close OXU and its "
                                      "level editor, then click \"Install\" again.");
    EXPECT_TRUE(SaveScreenshot(report, "error-file-in-use"));
    ClickOk(report);
    EXPECT_TRUE(OnPage0(window));
    EXPECT_EQ(WindowText(InstallPathEdit(window)), installDir);
    EXPECT_TRUE(FilesIn(installDir) == installed) << "a file was written";

    // The user ends the game and clicks "Install" again.
    ClickOk(gameWindow);
    // The box closes before the process ends, and the file may stay locked until then, so the
    // retry waits for the exit and then drops the test's own handle.
    EXPECT_EQ(running.WaitForExit(), 0u);
    heldByTheTest.reset();
    Click(FindControl(window, "Button", "Install")->window);
    ASSERT_TRUE(WaitUntil([&] { return OnLinkPage(window); }, kInstallTimeout));
    // The files are already complete on the link page, so leaving with "Exit" here still ends with
    // code 0.
    ExpectPayloadIn(installDir);
    Click(FindControl(window, "Button", "Exit")->window);
    EXPECT_EQ(setup.WaitForExit(), 0u);
    ::DeleteFileA(log.c_str());
}

}  // namespace
}  // namespace oxu::e2e
