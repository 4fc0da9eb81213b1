// Every operation of a silent first install and of a silent update, those of
// the registry and the links included, is made to fail in turn, and the run
// is stopped at each as a crash would stop it: none sampled.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/Inst.h"
#include "platform/memory/MemoryServices.h"
#include "system/FileTransaction.h"
#include "tests/unit/app/PayloadResources.h"

namespace oxu {
namespace {

constexpr const char* kShellFolders = "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
constexpr const char* kSilent = "/S /D=C:\\Apps\\OXU Game";
const Folder kInstallFolder("C:\\Apps\\OXU Game");

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

const std::vector<PayloadFile> kOld = {{"OXU.exe", Bytes("old game")}, {"oxu_edit.exe", Bytes("old editor")}};
const std::vector<PayloadFile> kNew = {
    {"OXU.exe", Bytes("the new game")}, {"oxu_edit.exe", Bytes("new editor, longer")}, {"uninstoxu.exe", Bytes("remover")}};

// A machine whose ".oxu" files another program opens; for an update, the old
// version installed by the same silent run. Its file system and registry
// count their operations as one.
struct Machine {
    explicit Machine(bool update) {
        m.fileSystem.AddDrive('C');
        m.fileSystem.MakeFolders("C:\\Program Files");
        m.fileSystem.MakeFolders("C:\\Menu\\Programs");
        m.registry.PutString("HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesDir", "C:\\Program Files");
        m.registry.PutString(kShellFolders, "Start Menu", "C:\\Menu");
        m.registry.PutString(kShellFolders, "Programs", "C:\\Menu\\Programs");
        m.registry.PutString("HKLM\\Software\\Classes\\.oxu", "", "another_file");
        if (update) {
            PutPayload(m.resources, kOld);
            EXPECT_EQ(Inst(m.services, kSilent), 0);
        }
        PutPayload(m.resources, kNew);
        m.registry.CountOperationsWith([this] { return m.fileSystem.Proceed(); });
    }

    std::string State() const {
        return m.fileSystem.Describe("C:\\") + m.registry.Describe(reg::kLocalMachine) +
               m.registry.Describe(reg::kCurrentUser);
    }

    // Each payload name holds the whole of one version's file, or nothing.
    std::string TornFile() const {
        for (const PayloadFile& file : kNew) {
            const auto contents = m.fileSystem.ReadFile(kInstallFolder / file.name);
            bool whole = !contents || *contents == file.bytes;
            for (const PayloadFile& old : kOld) whole = whole || (old.name == file.name && *contents == old.bytes);
            if (!whole) return file.name;
        }
        return "";
    }

    MemoryServices m;
};

// A run killed before its journal is written, or after it is deleted while
// the folders made go, leaves some of them, with nothing in them.
std::string WithoutEmptyFoldersOfTheRun(std::string state) {
    for (const std::string line : {"Apps\\OXU Game [16]\n", "Apps [16]\n", "Menu\\Programs\\OXU [16]\n"})
        if (const std::size_t at = state.find(line); at != std::string::npos) state.erase(at, line.size());
    return state;
}

struct Ends {
    std::string before;
    std::string after;
    std::size_t operations = 0;
};

// The operations to strike, counted from the run's first; 0 for none.
struct Faults {
    std::size_t failing = 0;
    std::size_t crash = 0;
};

int RunSilently(Machine& machine, Faults faults, std::size_t* operations = nullptr) {
    MemoryFileSystem& fs = machine.m.fileSystem;
    const std::size_t before = fs.OperationCount();
    if (faults.failing) fs.FailOperation(before + faults.failing);
    if (faults.crash) fs.CrashAtOperation(before + faults.crash);
    const int code = Inst(machine.m.services, kSilent);
    if (operations) *operations = fs.OperationCount() - before;
    return code;
}

Ends CleanRun(bool update) {
    Machine machine(update);
    Ends ends;
    ends.before = machine.State();
    EXPECT_EQ(RunSilently(machine, {}, &ends.operations), 0);
    ends.after = machine.State();
    return ends;
}

class EverySilentFaultPoint : public ::testing::TestWithParam<bool> {
protected:
    const char* Label() const { return GetParam() ? "silent update" : "silent first install"; }
};

TEST_P(EverySilentFaultPoint, AFailingOperationLeavesTheMachineAsItWas) {
    const Ends ends = CleanRun(GetParam());
    std::size_t failed = 0, elsewhere = 0;
    for (std::size_t k = 1; k <= ends.operations; ++k) {
        Machine machine(GetParam());
        const int code = RunSilently(machine, {.failing = k});
        EXPECT_EQ(machine.m.fileSystem.OpenFileCount(), 0u) << "operation " << k;
        EXPECT_EQ(machine.m.registry.OpenHandleCount(), 0u) << "operation " << k;
        if (code != 0) {
            ++failed;
            EXPECT_EQ(machine.State(), ends.before) << "operation " << k << " failed, exit code " << code;
            continue;
        }
        // Passed over, such as a replaced file not deleted yet: the next run
        // clears it. A folder that cannot be made is passed over by design,
        // and the run installs whole into the one above it.
        EXPECT_EQ(RunSilently(machine, {}), 0) << "operation " << k;
        const std::string state = machine.State();
        EXPECT_EQ(state.find("OXU-Setup"), std::string::npos) << "operation " << k << " was passed over:\n" << state;
        if (state != ends.after) ++elsewhere;
    }
    std::printf("[ faults   ] %s: %zu operations failed in turn, %zu of them ended the run, "
                "%zu passed over a folder\n", Label(), ends.operations, failed, elsewhere);
}

// Stopped at every operation of a clean run, and at every operation that
// follows a failure that ends the run, while the failure is being undone.
TEST_P(EverySilentFaultPoint, ACrashIsFinishedOrUndoneByTheNextRun) {
    const Ends ends = CleanRun(GetParam());
    std::size_t points = 0, finished = 0, undone = 0;
    for (std::size_t failing = 0; failing <= ends.operations; ++failing) {
        std::size_t operations = ends.operations;
        if (failing) {
            Machine machine(GetParam());
            if (RunSilently(machine, {.failing = failing}, &operations) == 0) continue;
        }
        for (std::size_t k = failing + 1; k <= operations; ++k, ++points) {
            const std::string where =
                "crash at operation " + std::to_string(k) + " after a failure of " + std::to_string(failing);
            Machine machine(GetParam());
            (void)RunSilently(machine, {.failing = failing, .crash = k});
            machine.m.fileSystem.Restart();
            EXPECT_EQ(machine.TornFile(), "") << where;

            const auto recovered = FinishOrUndoInterrupted(machine.m.fileSystem, machine.m.registry, kInstallFolder);
            ASSERT_TRUE(recovered.ok()) << where << ": " << recovered.failure().text;
            const std::string state = machine.State();
            if (state == ends.after) {
                ++finished;
                EXPECT_NE(recovered->outcome, Recovery::kUndone) << where;
            } else {
                ++undone;
                EXPECT_EQ(WithoutEmptyFoldersOfTheRun(state), WithoutEmptyFoldersOfTheRun(ends.before))
                    << where << " left neither the machine before nor after:\n" << state;
                EXPECT_NE(recovered->outcome, Recovery::kFinished) << where;
            }
            EXPECT_EQ(RunSilently(machine, {}), 0) << "the run after a " << where;
            EXPECT_EQ(machine.State(), ends.after) << "the run after a " << where;
        }
    }
    std::printf("[ crashes  ] %s: stopped at %zu points (each of %zu operations, and each after a failure); "
                "%zu ended new, %zu as before\n", Label(), points, ends.operations, finished, undone);
}

INSTANTIATE_TEST_SUITE_P(UnattendedInstall, EverySilentFaultPoint, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Update" : "FirstInstall"); });

}  // namespace
}  // namespace oxu
