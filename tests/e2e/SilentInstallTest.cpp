// The installer run by an administrator's tool: switches on the command line,
// no window at any moment, and the outcome in the exit code and the log.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "app/CommandLine.h"
#include "product/Product.h"
#include "texts/TextId.h"
#include "tests/e2e/E2eEnvironment.h"
#include "tests/e2e/InstallLogFile.h"
#include "tests/e2e/InstalledProduct.h"
#include "tests/e2e/WindowDriver.h"
#include "tests/win/system/ScratchFolder.h"

namespace oxu::e2e {
namespace {

// exitCode stays empty when the installer outlives the deadline, so comparing it with any expected
// code fails.
struct SilentRun {
    std::optional<DWORD> exitCode;
    bool windowShown = false;
};

// Starts the installer and watches its top-level windows until it ends.
SilentRun RunWatchingForWindows(const std::string& arguments) {
    ProgramUnderTest setup(SetupExe(), arguments);
    SilentRun run;
    const auto deadline = std::chrono::steady_clock::now() + kInstallTimeout;
    // The 5 ms wait for the exit code is also the pause between two looks at the windows. Once a
    // window has been seen, windowShown stays true for the rest of the run.
    while (!run.exitCode && std::chrono::steady_clock::now() < deadline) {
        if (FindAnyTopWindow(setup.ProcessId())) run.windowShown = true;
        run.exitCode = setup.WaitForExit(5ms);
    }
    return run;
}

std::size_t CountStartingWith(const std::vector<std::string>& lines, const std::string& start) {
    // rfind from position 0 can only match at the very start, which makes it a prefix test that
    // doesn't search the rest of the line.
    return std::count_if(lines.begin(), lines.end(), [&](const std::string& line) { return line.rfind(start, 0) == 0; });
}

bool Contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(SilentInstall, InstallsAsTheWizardDoesWithoutAnyWindow) {
    const std::string installDir = "C:\\Apps\\OXU Game\\";
    // The log lies outside the scratch folder, so one left by an earlier run is deleted first,
    // lest its lines be taken for this run's.
    const std::string log = "C:\\oxu-e2e-silent.log";
    test::ScratchFolder apps("C:\\Apps");
    ::DeleteFileA(log.c_str());

    // The folder contains a space and is passed without quotes, as the last switch on the line.
    const SilentRun run = RunWatchingForWindows("/S /LOG=" + log + " /D=C:\\Apps\\OXU Game");
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_FALSE(run.windowShown);

    const std::string linkDir = ProgramsFolder() + "\\OXU\\";
    ExpectPayloadIn(installDir);
    ExpectRegisteredAndLinked(installDir, linkDir);

    const auto lines = LogLines(log);
    ASSERT_FALSE(lines.empty());
    // The start line repeats the folder as it was given, while the install folder line below ends
    // in a backslash that the command line did not have.
    EXPECT_EQ(lines.front(), "Start: unattended install into C:\\Apps\\OXU Game");
    EXPECT_TRUE(Contains(lines, "Install folder: " + installDir));
    EXPECT_EQ(CountStartingWith(lines, "File: "), 14u);
    EXPECT_TRUE(Contains(lines, "File: OXU.exe, 961024 bytes"));
    EXPECT_TRUE(Contains(lines, "Link folder: " + linkDir));
    // The first character tells whether a publisher is set: without one, a registry line fewer is
    // expected.
    EXPECT_EQ(CountStartingWith(lines, "Registry: "), *kPublisher ? 13u : 12u);
    EXPECT_EQ(CountStartingWith(lines, "Link: "), 4u);
    // Lines are compared with case, so the spelling matters: the link's target is logged as
    // oxu.exe, the unpacked file above as OXU.exe.
    EXPECT_TRUE(Contains(lines, "Link: " + linkDir + "OXU.lnk -> " + installDir + "oxu.exe"));
    EXPECT_EQ(lines.back(), "Result: 0 (installed)");
}

TEST(SilentInstall, FullDriveEndsWithCodeOneAndWritesNothing) {
    const char* drive = std::getenv("OXU_E2E_SMALL_DRIVE");
    // The two lowest drive types are "unknown" (0) and "no root folder" (1); either one means that
    // the drive is not mapped, and the test is skipped rather than failed.
    if (!drive || ::GetDriveTypeA((std::string(drive) + "\\").c_str()) <= DRIVE_NO_ROOT_DIR)
        GTEST_SKIP() << "no small drive: the runner maps one only where it may mount a tmpfs (as root)";
    const std::string root = std::string(drive) + "\\";
    const std::string log = "C:\\oxu-e2e-full-drive.log";
    ::DeleteFileA(log.c_str());

    const SilentRun run = RunWatchingForWindows("/S /LOG=" + log + " /D=" + root + "OXU");
    EXPECT_EQ(run.exitCode, 1u);
    EXPECT_FALSE(run.windowShown);

    WIN32_FIND_DATAA entry;
    // A drive's root has no "." or ".." entries, so on an empty drive the search finds nothing at
    // all, and any hit is something the installer left. The entry's name is read only when the
    // check fails, which is when the search has filled it in.
    HANDLE search = ::FindFirstFileA((root + "*").c_str(), &entry);
    EXPECT_EQ(search, INVALID_HANDLE_VALUE) << "written on the small drive: " << entry.cFileName;
    if (search != INVALID_HANDLE_VALUE) ::FindClose(search);
    const auto lines = LogLines(log);
    ASSERT_FALSE(lines.empty());
    // No file line at all means that the run ended before the first file was logged, not midway
    // through unpacking.
    EXPECT_EQ(CountStartingWith(lines, "File: "), 0u);
    EXPECT_EQ(lines.back(), "Result: 1 (too little free space)");
}

TEST(SilentInstall, FolderOnADriveThatIsNotThereEndsWithCodeThreeAndTheReason) {
    // Looks for a free letter from Q: downwards, going no further than D:. With Q: and P: in use,
    // for example, it settles on O:.
    std::string drive = "Q:";
    while (drive[0] > 'D' && ::GetDriveTypeA((drive + "\\").c_str()) != DRIVE_NO_ROOT_DIR) --drive[0];
    const std::string log = "C:\\oxu-e2e-no-drive.log";
    ::DeleteFileA(log.c_str());

    const SilentRun run = RunWatchingForWindows("/S /LOG=" + log + " /D=" + drive + "\\OXU");
    EXPECT_EQ(run.exitCode, 3u);
    EXPECT_FALSE(run.windowShown);
    // The whole log is compared, so a line about a file, link or registry value would fail the
    // test as well.
    EXPECT_EQ(LogLines(log), (std::vector<std::string>{"Start: unattended install into " + drive + "\\OXU",
                                                       "Error: " + drive + "\\OXU cannot be used: there is no drive " +
                                                           drive + ".",
                                                       "Result: 3 (error while unpacking)"}));
}

TEST(SilentInstall, CommandLineNotUnderstoodShowsTheUsageUnlessSilent) {
    // /S counts even though the other switch is unknown: the error then shows in the exit code
    // alone.
    const SilentRun silent = RunWatchingForWindows("/S /Q");
    EXPECT_EQ(silent.exitCode, 2u);
    EXPECT_FALSE(silent.windowShown);

    // The same unknown switch without /S brings up a message box, and the program ends with the
    // same code 2 once that is closed.
    ProgramUnderTest setup(SetupExe(), "/Q");
    HWND usage = setup.WaitForMessageBox("OXU Installer");
    ASSERT_NE(usage, nullptr);
    EXPECT_TRUE(FindControl(usage, "Static", std::string("Unknown switch: /Q\r\n\r\n") + texts::English(texts::TextId::kUsage)));
    EXPECT_TRUE(SaveScreenshot(usage, "usage"));
    Click(FindControl(usage, "Button", "OK")->window);
    EXPECT_EQ(setup.WaitForExit(), 2u);
}

// Wine runs every program as the one user of its prefix, never as LocalSystem
// (S-1-5-18), so the LocalSystem run, which takes the same folder, is the unit
// tests' (with the account's stand-in); here an administrator asks with /ALLUSERS.
TEST(SilentInstall, AllUsersLinksGoToTheAllUsersProgramsFolderAndTheQuietRemovalTakesThem) {
    const std::string allUsersPrograms = AllUsersProgramsFolder();
    ASSERT_FALSE(allUsersPrograms.empty());
    // Were both folders the same, the links would be found there with or without /ALLUSERS, and
    // the test would prove nothing.
    ASSERT_NE(allUsersPrograms, ProgramsFolder());
    const std::string installDir = "C:\\Apps\\OXU All Users\\";
    const std::string linkDir = allUsersPrograms + "\\OXU\\";
    test::ScratchFolder apps("C:\\Apps");

    const SilentRun run = RunWatchingForWindows("/S /ALLUSERS /D=" + installDir);
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_FALSE(run.windowShown);
    ExpectPayloadIn(installDir);
    ExpectRegisteredAndLinked(installDir, linkDir);

    // Read only now, as the install has just registered it. The test adds no switch of its own, so
    // the registered command alone must lead the removal to the all-users links.
    const QuietUninstall quiet = QuietUninstallCommand();
    ProgramUnderTest removal(quiet.program, quiet.arguments);
    EXPECT_EQ(removal.WaitForExit(60s), 0u);
    EXPECT_FALSE(test::FolderExists(linkDir));
    // Only the product's own subfolder may go; the programs folder above it is shared with other
    // software.
    EXPECT_TRUE(test::FolderExists(allUsersPrograms));
    EXPECT_FALSE(test::FolderExists(installDir));
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kUninstallKey));
}

TEST(SilentInstall, FolderWithoutSilentOpensTheWizardWithIt) {
    ProgramUnderTest setup(SetupExe(), "/D=C:\\Apps\\OXU Game");
    HWND window = setup.WaitForWindow("OXU Installer");
    ASSERT_NE(window, nullptr);
    // The box shows the folder just as it was given, with its space and without a closing
    // backslash.
    EXPECT_EQ(WindowText(FindControlOfClass(window, "Edit")->window), "C:\\Apps\\OXU Game");
    Click(FindControl(window, "Button", "Exit")->window);
    EXPECT_EQ(setup.WaitForExit(), 0u);
}

}  // namespace
}  // namespace oxu::e2e
