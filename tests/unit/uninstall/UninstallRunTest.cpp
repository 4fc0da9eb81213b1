/*
 * Runs the whole uninstaller from a command line, with the lock, the hand-over and the machine in
 * memory. The outer RunUninstaller call plays the first process; when it starts a copy, the
 * hand-over calls back into the same function with the copy's command line. Both share one lock
 * and one machine, so the checks at the end see what the two did together.
 */
#include "uninstall/UninstallRun.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/memory/MemoryHandover.h"
#include "platform/memory/MemoryRunLock.h"
#include "tests/unit/uninstall/InstalledMachine.h"

namespace oxu::uninstall {
namespace {

const std::string kOwnFile = std::string(kInstallDir) + "uninstoxu.exe";

// What becomes of the copy: it runs the removal, ends with no exit code to pass on, or does not
// start at all.
enum class Copy { kRemoves, kEndsWithoutVerdict, kCannotStart };

struct RunCase {
    const char* name;
    std::string ownFile;  // the program's file
    const char* extra;    // after the entry's command
    bool anotherRun;
    bool answerNo;
    Copy copy;
    int exitCode;
    bool removed;
    bool handedOver;
};

const RunCase kRunCases[] = {
    {"FromTheInstallFolder", kOwnFile, "", false, false, Copy::kRemoves, kAllRemoved, true, true},
    {"FromTheInstallFolderSpelledOtherwise", "C:\\PROGRAM FILES\\oxu\\UNINSTOXU.EXE", "", false, false,
     Copy::kRemoves, kAllRemoved, true, true},
    {"SilentFromTheInstallFolder", kOwnFile, " /S", false, false, Copy::kRemoves, kAllRemoved, true, true},
    // The copy may have removed anything, or nothing.
    {"TheCopyEndsWithoutAVerdict", kOwnFile, "", false, false, Copy::kEndsWithoutVerdict, kSomethingStayed, false,
     true},
    // The first process removes what it can; its own running file stays.
    {"NoCopyCanStart", kOwnFile, "", false, false, Copy::kCannotStart, kSomethingStayed, true, false},
    {"FromElsewhere", "C:\\Temp\\uninstoxu.exe", "", false, false, Copy::kRemoves, kAllRemoved, true, false},
    {"TheUserSaysNo", kOwnFile, "", false, true, Copy::kRemoves, kSomethingStayed, false, false},
    {"AnotherSetupOrRemovalRuns", kOwnFile, "", true, false, Copy::kRemoves, kAnotherRun, false, false},
    {"AHandoverTypedByHand", kOwnFile, " /handover:12:35", false, false, Copy::kRemoves, kBadArguments, false,
     false},
};

// GoogleTest finds this by the argument's type and prints the name instead of the row's bytes.
void PrintTo(const RunCase& row, std::ostream* out) { *out << row.name; }

class UninstallRunTest : public UninstallerTest, public ::testing::WithParamInterface<RunCase> {};

// The program's run from its command line: who removes, who decides the exit
// code, and what stays when the run ends early.
TEST_P(UninstallRunTest, HandsOverOnlyFromTheInstallFolderAndEndsWithTheCopysVerdict) {
    const RunCase& c = GetParam();
    const std::string command = Install(kInstallDir, "Programs\\OXU\\") + c.extra;
    if (c.answerNo) memory.AnswerNo();
    MemoryRunLock lock;
    if (c.anotherRun) lock.HoldByAnotherRun();
    OriginalInMemory original(m.fileSystem, memory, c.ownFile, {});
    MemoryHandover handover(c.ownFile, original);
    if (c.copy == Copy::kCannotStart) handover.CannotStartCopies();
    // Must be set before the run, since the copy starts inside it. An empty result stands for a
    // copy that gave no verdict; nothing is removed then, as the uninstaller is not called again.
    handover.RunCopiesWith([&](const std::string& line) -> std::optional<int> {
        if (c.copy == Copy::kEndsWithoutVerdict) return std::nullopt;
        return RunUninstaller(line.c_str(), userTexts, platform, lock, handover);
    });

    EXPECT_EQ(RunUninstaller(command.c_str(), userTexts, platform, lock, handover), c.exitCode);
    EXPECT_EQ(m.fileSystem.FileExists(std::string(kInstallDir) + "OXU.exe"), !c.removed);
    EXPECT_EQ(AnyRegistryEntry(), !c.removed);
    if (c.handedOver) {
        ASSERT_EQ(handover.copiesStarted().size(), 1u);
        // The copy gets both folders from the entry, then /S if it was given, then the hand-over
        // argument. The row that types such an argument by hand starts no copy and does not come
        // here.
        EXPECT_EQ(handover.copiesStarted()[0],
                  "\"C:\\Temp\\OXU-0123\\uninstoxu.exe\" \"C:\\Program Files\\OXU\\\" \"C:\\Menu\\Programs\\OXU\\\" " +
                      std::string(*c.extra ? "/S " : "") + "/handover:12:34");
    } else {
        EXPECT_TRUE(handover.copiesStarted().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Uninstaller, UninstallRunTest, ::testing::ValuesIn(kRunCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace oxu::uninstall
