// Every operation of an install and of an update is made to fail in turn, and
// the run is stopped at every operation as a crash would stop it: none sampled.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/memory/MemoryFileSystem.h"
#include "platform/memory/MemoryRegistry.h"
#include "system/FileTransaction.h"
#include "system/FolderRightsPolicy.h"
#include "system/MakePath.h"

namespace oxu {
namespace {

const Folder kProgramFiles("C:\\Program Files");
const std::string kInstallPath = "C:\\Apps\\OXU";
const Folder kInstallFolder(kInstallPath);
// These runs write no registration.
MemoryRegistry noRegistration;

struct PayloadFile {
    std::string name;
    std::string contents;
};

const std::vector<PayloadFile> kOld = {
    {"OXU.exe", "old game"}, {"resource.dll", "old resources"}, {"OXU.wri", "old notes"}};
const std::vector<PayloadFile> kNew = {
    {"OXU.exe", "the new game"}, {"resource.dll", "new resources, longer"}, {"OXU.wri", "new notes"},
    {"midi1.mid", "new music"}};

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

Status InstallFiles(MemoryFileSystem& fs, const MadePath& made) {
    FileTransaction transaction(fs, made.reached, made.made,
                                RightsOfFiles(made.reached, !made.made.empty(), kProgramFiles));
    for (const PayloadFile& payload : kNew) {
        auto file = transaction.Stage(payload.name);
        if (!file.ok()) return file.failure();
        const std::size_t half = payload.contents.size() / 2;
        if ((*file)->Write(payload.contents.data(), half) != half ||
            (*file)->Write(payload.contents.data() + half, payload.contents.size() - half) !=
                payload.contents.size() - half)
            return Failure(texts::TextId::kCannotWriteFile, payload.name);
    }
    return transaction.Commit();
}

// The transaction's operations to strike, counted from 1; 0 for none.
struct Faults {
    std::size_t failing = 0;
    std::size_t crash = 0;
};

// A run of the setup program as far as the files go: the recovery, the
// folder, then each file written in two pieces and the switch. The walk that
// makes the folder is left out: it passes over a folder it cannot make, by
// design, and its own tests show what it does.
Status Install(MemoryFileSystem& fs, Faults faults = {}, std::size_t* transactionOperations = nullptr) {
    if (const auto recovered = FinishOrUndoInterrupted(fs, noRegistration, kInstallFolder); !recovered.ok())
        return recovered.failure();
    const auto made = MakePath(fs, kInstallPath, kProgramFiles);
    if (!made.ok()) return made.failure();
    const std::size_t before = fs.OperationCount();
    if (faults.failing) fs.FailOperation(before + faults.failing);
    if (faults.crash) fs.CrashAtOperation(before + faults.crash);
    const Status status = InstallFiles(fs, *made);
    if (transactionOperations) *transactionOperations = fs.OperationCount() - before;
    return status;
}

using World = void (*)(MemoryFileSystem&);

void FirstInstallWorld(MemoryFileSystem& fs) {
    fs.AddDrive('C');
    fs.MakeFolders("C:\\Program Files");
    fs.PutFile("C:\\boot.ini", Bytes("boot"));
}

void UpdateWorld(MemoryFileSystem& fs) {
    FirstInstallWorld(fs);
    fs.MakeFolders(kInstallPath);
    for (const PayloadFile& file : kOld) fs.PutFile(kInstallFolder / file.name, Bytes(file.contents));
    fs.PutFile(kInstallFolder / "resource.dll", Bytes("old resources"), kAttrHidden);
    fs.PutFile(kInstallFolder / "saved.oxu", Bytes("the user's level"));
}

// Each payload name holds the whole of one version's file, or nothing.
std::string TornFile(MemoryFileSystem& fs) {
    for (const PayloadFile& file : kNew) {
        const auto contents = fs.ReadFile(kInstallFolder / file.name);
        if (!contents || *contents == Bytes(file.contents)) continue;
        bool old = false;
        for (const PayloadFile& before : kOld) old = old || (before.name == file.name && *contents == Bytes(before.contents));
        if (!old) return file.name;
    }
    return "";
}

// A crash before the journal is first written, or after it is deleted while
// the folders the run made are removed, leaves some of them, and nothing in them.
// Anything left inside them still shows in its own lines.
std::string WithoutEmptyFoldersOfTheRun(std::string state) {
    for (const std::string line : {"Apps\\OXU [16]\n", "Apps [16]\n"})
        if (const std::size_t at = state.find(line); at != std::string::npos) state.erase(at, line.size());
    return state;
}

struct Ends {
    std::string before;
    std::string after;
    std::size_t operations = 0;
};

Ends CleanRun(World world) {
    MemoryFileSystem fs;
    world(fs);
    Ends ends;
    ends.before = fs.Describe("C:\\");
    EXPECT_TRUE(Install(fs, {}, &ends.operations).ok());
    ends.after = fs.Describe("C:\\");
    return ends;
}

class EveryFaultPoint : public ::testing::TestWithParam<std::pair<const char*, World>> {};

TEST_P(EveryFaultPoint, AFailingOperationChangesNothing) {
    const auto [label, world] = GetParam();
    const Ends ends = CleanRun(world);
    std::size_t failed = 0;
    for (std::size_t k = 1; k <= ends.operations; ++k) {
        MemoryFileSystem fs;
        world(fs);
        const Status status = Install(fs, {.failing = k});
        EXPECT_EQ(fs.OpenFileCount(), 0u) << "operation " << k;
        if (!status.ok()) {
            ++failed;
            EXPECT_EQ(fs.Describe("C:\\"), ends.before) << "operation " << k << " failed: " << status.failure().text;
            continue;
        }
        // A failure the run could pass over, such as a replaced file that
        // could not be deleted yet: the next run's recovery clears it.
        ASSERT_TRUE(FinishOrUndoInterrupted(fs, noRegistration, kInstallFolder).ok()) << "operation " << k;
        EXPECT_EQ(fs.Describe("C:\\"), ends.after) << "operation " << k << " was passed over";
    }
    std::printf("[ faults   ] %s: %zu operations failed in turn, %zu of them ended the run\n", label,
                ends.operations, failed);
}

// Stopped at every operation of a clean run, and at every operation that
// follows a failure, while the failure is being taken back.
TEST_P(EveryFaultPoint, ACrashIsFinishedOrUndoneByTheNextRun) {
    const auto [label, world] = GetParam();
    const Ends ends = CleanRun(world);
    std::size_t points = 0, finished = 0, undone = 0;
    for (std::size_t failing = 0; failing <= ends.operations; ++failing) {
        std::size_t operations = ends.operations;
        if (failing) {
            MemoryFileSystem fs;
            world(fs);
            (void)Install(fs, {.failing = failing}, &operations);
        }
        for (std::size_t k = failing + 1; k <= operations; ++k, ++points) {
            const std::string where =
                "crash at operation " + std::to_string(k) + " after a failure of " + std::to_string(failing);
            MemoryFileSystem fs;
            world(fs);
            (void)Install(fs, {.failing = failing, .crash = k});
            fs.Restart();
            EXPECT_EQ(TornFile(fs), "") << where;

            const auto recovered = FinishOrUndoInterrupted(fs, noRegistration, kInstallFolder);
            ASSERT_TRUE(recovered.ok()) << where << ": " << recovered.failure().text;
            const std::string state = fs.Describe("C:\\");
            if (state == ends.after) {
                ++finished;
                EXPECT_NE(recovered->outcome, Recovery::kUndone) << where;
            } else {
                ++undone;
                EXPECT_EQ(WithoutEmptyFoldersOfTheRun(state), WithoutEmptyFoldersOfTheRun(ends.before))
                    << where << " left neither version:\n" << state;
                EXPECT_NE(recovered->outcome, Recovery::kFinished) << where;
            }
            EXPECT_TRUE(Install(fs).ok()) << "the run after a " << where;
            EXPECT_EQ(fs.Describe("C:\\"), ends.after) << "the run after a " << where;
        }
    }
    std::printf("[ crashes  ] %s: stopped at %zu points (each of %zu operations, and each after a failure); "
                "%zu ended new, %zu old\n", label, points, ends.operations, finished, undone);
}

INSTANTIATE_TEST_SUITE_P(FileTransaction, EveryFaultPoint,
                         ::testing::Values(std::make_pair("first install", &FirstInstallWorld),
                                           std::make_pair("update", &UpdateWorld)),
                         [](const auto& info) { return std::string(info.index == 0 ? "FirstInstall" : "Update"); });

}  // namespace
}  // namespace oxu
