// Updates and removals killed mid-way (SIGKILL, as a crash, Task Manager or
// a power cut ends them), over an older version: no payload file is ever
// torn, and the next run finishes what the killed one began.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>

#include "tests/e2e/E2eEnvironment.h"
#include "tests/e2e/InstallLogFile.h"
#include "tests/e2e/InstalledProduct.h"
#include "tests/e2e/KillWhen.h"
#include "tests/e2e/WindowDriver.h"
#include "tests/win/system/ScratchFolder.h"

namespace oxu::e2e {
namespace {

// No blank in it: the watcher finds the programs whose command line holds it.
constexpr const char* kInstallFolder = "C:\\oxu-e2e-killed\\OXU";
// Outside the install folder, so that the log neither counts as a leftover there nor goes with
// Clean().
constexpr const char* kLogFolder = "C:\\oxu-e2e-killed-logs";

std::string InstallDir() { return std::string(kInstallFolder) + "\\"; }
std::string LinkDir() { return ProgramsFolder() + "\\OXU\\"; }

bool FolderIsEmpty(const std::string& folder) { return test::NamesIn(folder).empty(); }

// What each name of the payload holds in the folder, and what else lies there.
struct FolderState {
    // With the torn names, these add up to the size of the payload: each file falls into exactly
    // one group.
    int older = 0, newer = 0, missing = 0;
    std::vector<std::string> torn;
    std::vector<std::string> others;  // names that are not the payload's: staged files, backups, the journal

    // Tells the update test whether the next run has a recovery to report.
    bool JournalLeft() const {
        return std::find(others.begin(), others.end(), "OXU-Setup.journal") != others.end();
    }
};

// Prints for example "9 new, 5 old, 0 missing; besides: OXU-Setup.journal".
std::ostream& operator<<(std::ostream& out, const FolderState& state) {
    out << state.newer << " new, " << state.older << " old, " << state.missing << " missing";
    if (!state.torn.empty()) out << ", torn:";
    for (const auto& name : state.torn) out << " " << name;
    if (!state.others.empty()) out << "; besides:";
    for (const auto& name : state.others) out << " " << name;
    return out;
}

// Holds both payloads for the whole suite and gives each test a machine without the product. Tests
// compare the folder with the two payloads through StateOfTheFolder.
class KilledRun : public ::testing::Test {
protected:
    // Inflating both setup programs is done once, as the tests only read the results.
    static void SetUpTestSuite() {
        older_ = PayloadOf(OlderSetupExe());
        newer_ = PayloadOf(SetupExe());
    }

    void SetUp() override {
        if (OlderSetupExe().empty()) GTEST_SKIP() << "the runner names no older version (OXU_OLDER_SETUP)";
        if (UnixPath("C:\\").empty()) GTEST_SKIP() << "this Wine does not tell where a Windows path lies";
        ASSERT_EQ(older_.size(), 14u);
        ASSERT_EQ(newer_.size(), 14u);
        // StateOfTheFolder pairs the lists by index, so the names must match in order. Sizes must
        // differ as well, or an old file could not be told from a new one.
        for (std::size_t i = 0; i < older_.size(); ++i) {
            ASSERT_EQ(older_[i].name, newer_[i].name);
            ASSERT_NE(older_[i].bytes.size(), newer_[i].bytes.size()) << older_[i].name;
        }
        // Also clears what an earlier run that never reached TearDown left behind.
        Clean();
        ::CreateDirectoryW(win32::Wide(kLogFolder).c_str(), nullptr);
    }
    void TearDown() override {
        Clean();
        test::RemoveTree(kLogFolder);
    }
    static void Clean() {
        test::RemoveTree("C:\\oxu-e2e-killed");
        test::RemoveTree(LinkDir());
        ::RegDeleteKeyExW(HKEY_LOCAL_MACHINE, win32::Wide(kUninstallKey).c_str(), ProgramRegistryView(), 0);
    }

    static FolderState StateOfTheFolder() {
        FolderState state;
        for (std::size_t i = 0; i < newer_.size(); ++i) {
            const auto bytes = FileBytes(InstallDir() + newer_[i].name);
            // A file that exists but cannot be read counts as missing too.
            if (!bytes)
                ++state.missing;
            else if (*bytes == newer_[i].bytes)
                ++state.newer;
            else if (*bytes == older_[i].bytes)
                ++state.older;
            else
                state.torn.push_back(newer_[i].name + " (" + std::to_string(bytes->size()) + " bytes)");
        }
        for (const std::string& name : test::NamesIn(InstallDir())) {
            const bool payload = std::any_of(newer_.begin(), newer_.end(),
                                             [&](const PayloadFile& file) { return file.name == name; });
            if (!payload) state.others.push_back(name);
        }
        return state;
    }

    // The assertions here leave only this helper, so a caller has to check HasFatalFailure()
    // before going on. In the update test this installs over the new version that the round before
    // left.
    static void InstallTheOlderVersion() {
        ProgramUnderTest older(OlderSetupExe(), std::string("/S /D=") + kInstallFolder);
        ASSERT_EQ(older.WaitForExit(kInstallTimeout), 0u);
        const FolderState state = StateOfTheFolder();
        ASSERT_EQ(state.older, 14) << state;
        ASSERT_TRUE(state.others.empty()) << state;
    }

    // Every payload file whole and new, nothing else in the folder, the entry and the four shortcuts.
    static void ExpectTheNewVersionWhole() {
        const FolderState state = StateOfTheFolder();
        EXPECT_EQ(state.newer, 14) << state;
        EXPECT_TRUE(state.others.empty()) << state;
        ExpectRegisteredAndLinked(InstallDir(), LinkDir());
    }

    // On the Linux side, for the watcher; the folder itself is not there yet.
    static std::string InFolder(const std::string& name) { return UnixPath("C:\\") + "/oxu-e2e-killed/OXU/" + name; }
    // Staged(3) is the Linux path ending in "OXU/OXU-Setup.3.staged"; the index is the file's
    // place in the payload, counted from 0.
    static std::string Staged(int index) { return InFolder("OXU-Setup." + std::to_string(index) + ".staged"); }

    static inline std::vector<PayloadFile> older_, newer_;
};

// The conditions are met one after the other, so a later one counts only once those before it have
// held.
struct KillPoint {
    const char* when;
    std::vector<KillCondition> conditions;
};

// Each round installs the old version, kills an update at one point, looks at the folder, then
// runs the same update to its end.
TEST_F(KilledRun, UpdateKilledAtTenPointsTearsNoFileAndTheNextRunEndsItWhole) {
    const std::string journal = InFolder("OXU-Setup.journal");
    // Taken from the payload entry with the same index as Staged(3), so the kill falls while that
    // file is still being written.
    const std::string halfOfResourceDll = std::to_string(newer_[3].bytes.size() / 2);
    const std::string log = std::string(kLogFolder) + "\\update.log";
    const std::string unixLog = UnixPath(kLogFolder) + "/update.log";
    // A file that is created and later removed needs two conditions: "gone" alone would already
    // hold before the update had begun. That is why the switched names and the finished journal
    // first wait for "exists".
    const KillPoint points[] = {
        {"the journal written", {{"exists", journal}}},
        {"OXU.exe staged", {{"exists", Staged(1)}}},
        {"resource.dll half written", {{"size", Staged(3), halfOfResourceDll}}},
        {"Oil.bmp staged", {{"exists", Staged(8)}}},
        {"the last file begun", {{"exists", Staged(13)}}},
        {"the names switching", {{"exists", InFolder("OXU-Setup.0.backup")}}},
        {"half the names switched", {{"exists", InFolder("OXU-Setup.7.backup")}}},
        {"every name switched", {{"exists", Staged(13)}, {"gone", Staged(13)}}},
        {"the journal gone", {{"exists", journal}, {"gone", journal}}},
        {"making the shortcuts", {{"contains", unixLog, "Link: "}}},
    };
    // All rounds share one log, which is deleted before each update. A "Link: " line from the
    // round before could otherwise trigger the last point at once.
    const std::string arguments = "/S /LOG=" + log + " /D=" + kInstallFolder;
    for (const KillPoint& point : points) {
        SCOPED_TRACE(point.when);
        InstallTheOlderVersion();
        if (HasFatalFailure()) return;
        ::DeleteFileW(win32::Wide(log).c_str());

        std::vector<int> killed;
        {
            // The watcher starts before the update, so that no early point is missed. The block
            // ends both before the second run, whose command line holds the same folder.
            KillWhen watcher(kInstallFolder, point.conditions);
            ASSERT_TRUE(watcher.Started());
            ProgramUnderTest update(SetupExe(), arguments);
            killed = watcher.KilledAfter(update);
        }
        // A round in which nothing was killed would prove nothing about recovery.
        ASSERT_FALSE(killed.empty()) << "the update ended before the point";
        const FolderState afterKill = StateOfTheFolder();
        std::cout << "killed at " << point.when << ": " << afterKill << "\n";
        // Any mix of old, new and missing files is accepted here; only a file that matches neither
        // version fails.
        EXPECT_TRUE(afterKill.torn.empty()) << afterKill;

        // Separates the killed run's lines from those of the next: with 12 lines before, the
        // search starts at the 13th. The min below keeps the start inside the list should the log
        // have become shorter.
        const std::size_t linesBefore = LogLines(log).size();
        ProgramUnderTest again(SetupExe(), arguments);
        EXPECT_EQ(again.WaitForExit(kInstallTimeout), 0u);
        ExpectTheNewVersionWhole();
        const auto lines = LogLines(log);
        const auto recovery = std::find_if(lines.begin() + std::min(linesBefore, lines.size()), lines.end(),
                                           [](const std::string& line) { return line.starts_with("Recovery: "); });
        // Checked both ways: a journal left behind must lead to a recovery line, and without one
        // there must be none.
        EXPECT_EQ(recovery != lines.end(), afterKill.JournalLeft());
        if (recovery != lines.end()) std::cout << "  then " << *recovery << "\n";
        // Guards the call to back() below, which needs at least one line.
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), "Result: 0 (installed)");
    }
}

// Each round installs anew, kills the registered removal at one point, then checks that a second
// run, where the uninstaller is still there, leaves nothing.
TEST_F(KilledRun, RemovalKilledAtThreePointsIsDoneByItsNextRun) {
    // Only the programs folder is translated, because the OXU folder in it does not exist before
    // the first install.
    const std::string lastLinkGone = UnixPath(ProgramsFolder()) + "/OXU/Uninstall OXU.lnk";
    // One "gone" is enough here, since the install has finished and the files are there before the
    // watcher starts.
    const KillPoint points[] = {
        {"the first file removed", {{"gone", InFolder("OXU.exe")}}},
        {"twelve files removed", {{"gone", InFolder("station.bmp")}}},
        {"the links removed", {{"gone", lastLinkGone}}},
    };
    for (const KillPoint& point : points) {
        SCOPED_TRACE(point.when);
        {
            ProgramUnderTest install(SetupExe(), std::string("/S /D=") + kInstallFolder);
            ASSERT_EQ(install.WaitForExit(kInstallTimeout), 0u);
        }
        // Read while the entry still exists, because the second run needs the command even if the
        // killed one has already removed the entry.
        const QuietUninstall quiet = QuietUninstallCommand();
        ASSERT_EQ(quiet.program, InstallDir() + "uninstoxu.exe");

        std::vector<int> killed;
        {
            KillWhen watcher(kInstallFolder, point.conditions);
            ASSERT_TRUE(watcher.Started());
            ProgramUnderTest removal(quiet.program, quiet.arguments);
            killed = watcher.KilledAfter(removal);
        }
        ASSERT_FALSE(killed.empty()) << "the removal ended before the point";
        // Recorded before the second run, which is expected to remove the entry.
        const bool entryLeft = KeyExists(HKEY_LOCAL_MACHINE, kUninstallKey);
        std::cout << "removal killed at " << point.when << " (" << killed.size() << " processes): " << StateOfTheFolder()
                  << (entryLeft ? "; the entry is left" : "; the entry is gone") << "\n";
        // Whatever is left can be removed from Windows' list: the entry and the program it starts go last.
        if (entryLeft) {
            ASSERT_TRUE(FileBytes(quiet.program)) << "the entry is left without its uninstaller";
        }

        // The uninstaller's own file decides the case: while it is there the removal can be run
        // again, and afterwards both folders must be gone.
        if (FileBytes(quiet.program)) {
            ProgramUnderTest again(quiet.program, quiet.arguments);
            EXPECT_EQ(again.WaitForExit(30s), 0u);
            // The folder gets up to 10 more seconds, so the exit of the started process is not
            // taken as proof that it is already gone.
            EXPECT_TRUE(WaitUntil([] { return !test::FolderExists(kInstallFolder); }, 10s)) << StateOfTheFolder();
            EXPECT_FALSE(test::FolderExists(LinkDir()));
        } else {
            // Killed after its own file went, last but for the folders: only
            // empty folders, which the run had no time left to remove, may stay.
            EXPECT_TRUE(!test::FolderExists(kInstallFolder) || FolderIsEmpty(InstallDir())) << StateOfTheFolder();
            EXPECT_TRUE(!test::FolderExists(LinkDir()) || FolderIsEmpty(LinkDir()));
        }
        // Required in both cases, so a removal killed after its own file went must already have
        // cleared the registry.
        EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kUninstallKey));
        EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kTypeKey));
        EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kExtensionKey));
    }
}

}  // namespace
}  // namespace oxu::e2e
