// A removal cut short at each of its operations in turn, as a crash, Task
// Manager or a power cut would end it: whatever it leaves can be removed by
// starting the uninstaller again from Windows' list.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

#include "platform/memory/MemoryHandover.h"
#include "platform/memory/MemoryRunLock.h"
#include "tests/unit/uninstall/InstalledMachine.h"
#include "uninstall/UninstallRun.h"

namespace oxu::uninstall {
namespace {

const std::string kOwnFile = std::string(kInstallDir) + "uninstoxu.exe";

// The uninstaller started with `command` by a program at `ownFile`: from the
// install folder, it hands over to a copy, which removes.
int RunFrom(InstalledMachine& machine, const std::string& command, const std::string& ownFile) {
    MemoryRunLock lock;
    OriginalInMemory original(machine.m.fileSystem, machine.memory, ownFile, {});
    MemoryHandover handover(ownFile, original);
    handover.RunCopiesWith([&](const std::string& line) -> std::optional<int> {
        return RunUninstaller(line.c_str(), machine.userTexts, machine.platform, lock, handover);
    });
    const int exitCode = RunUninstaller(command.c_str(), machine.userTexts, machine.platform, lock, handover);
    // The processes have ended, however they ended.
    machine.memory.Release(ownFile);
    machine.memory.Release(std::string(OriginalInMemory::kPrivateFolder) + "uninstoxu.exe");
    return exitCode;
}

// Anything of OXU but the uninstall entry and the uninstaller's own file.
bool AnyOtherPartLeft(InstalledMachine& machine) {
    for (const char* name : kShippedFileNames)
        if (!SameTextIgnoringCase(name, "uninstoxu.exe") && machine.m.fileSystem.FileExists(kInstallDir + std::string(name)))
            return true;
    return machine.AnyLinkIn(kLinkDir) || machine.m.registry.KeyExists("HKLM\\Software\\Classes\\oxu_file") ||
           machine.m.registry.KeyExists("HKLM\\Software\\Classes\\.oxu");
}

TEST(InterruptedRemoval, LeavesTheEntryAndTheUninstallerUntilLastAndCompletesWhenRunAgain) {
    struct Case {
        const char* name;
        std::string ownFile;
    };
    const Case cases[] = {
        {"handed over to a copy", kOwnFile},
        {"run from another folder", "C:\\Temp\\uninstoxu.exe"},
    };
    for (const Case& c : cases) {
        std::size_t points = 0;
        for (std::size_t crashAt = 1;; ++crashAt) {
            SCOPED_TRACE(std::string(c.name) + ", cut short at operation " + std::to_string(crashAt));
            InstalledMachine machine;
            const std::string command = machine.Install(kInstallDir, "Programs\\OXU\\") + " /S";
            machine.memory.CrashAt(crashAt);
            RunFrom(machine, command, c.ownFile);
            if (!machine.memory.crashed()) break;  // it ended before that operation: every point is tried
            ++points;
            machine.memory.CrashAt(0);

            const bool entry = machine.m.registry.KeyExists(kUninstallKey);
            const bool uninstaller = machine.m.fileSystem.FileExists(kOwnFile);
            if (AnyOtherPartLeft(machine)) {
                ASSERT_TRUE(entry && uninstaller);
            }
            if (entry) {
                ASSERT_TRUE(uninstaller);
            }
            if (!uninstaller) {
                // Only an empty folder, which the run had no time left to remove, may stay.
                EXPECT_FALSE(machine.AnyPayloadFileIn(kInstallDir));
                continue;
            }
            const std::string again = entry ? *machine.m.registry.GetString(kUninstallKey, "UninstallString") + " /S"
                                            : command;
            EXPECT_EQ(RunFrom(machine, again, kOwnFile), kAllRemoved);
            EXPECT_FALSE(machine.m.fileSystem.FolderExists(kInstallDir));
            EXPECT_FALSE(machine.m.fileSystem.FolderExists(kLinkDir));
            EXPECT_FALSE(machine.AnyRegistryEntry());
        }
        std::printf("[ points   ] a removal %s, cut short at each of its %zu operations\n", c.name, points);
        EXPECT_GT(points, std::size(kShippedFileNames));
    }
}

}  // namespace
}  // namespace oxu::uninstall
