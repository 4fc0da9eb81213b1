// The transaction's moves, flushes and journal on the real file system.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "platform/win32/Boundary.h"
#include "platform/win32/Win32FileSystem.h"
#include "platform/win32/Win32Registry.h"
#include "system/FileTransaction.h"
#include "tests/win/system/ScratchFolder.h"

namespace oxu {
namespace {

// An unopened stream yields no characters, so a missing file reads as "", the same as an empty
// one.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The system promises no order for a folder's entries, so they are sorted here before tests
// compare them with a fixed list. The sort goes by byte value: capitals come before small letters,
// which puts "OXU.exe" ahead of "midi1.mid" in the expected lists.
std::vector<std::string> Names(Win32FileSystem& fileSystem, const std::string& folder) {
    std::vector<std::string> names;
    fileSystem.ListFolder(folder + "\\*", [&](const DirEntry& entry) {
        if (entry.name != "." && entry.name != "..") names.push_back(entry.name);
    });
    std::sort(names.begin(), names.end());
    return names;
}

class FileTransactionWin32 : public ::testing::Test {
protected:
    FileTransactionWin32() {
        // Each temporary stream closes at the end of its statement, so both files are complete on
        // disk before the attribute is set and before a test body runs.
        std::ofstream(scratch.Path() + "\\OXU.exe", std::ios::binary) << "old game";
        std::ofstream(scratch.Path() + "\\resource.dll", std::ios::binary) << "old resources";
        ::SetFileAttributesW(win32::Wide(scratch.Path() + "\\resource.dll").c_str(), FILE_ATTRIBUTE_HIDDEN);
    }
    void Stage(FileTransaction& transaction, const std::string& name, const std::string& contents) {
        auto file = transaction.Stage(name);
        // ASSERT_TRUE returns from this helper only; the calling test goes on after a failed
        // stage.
        ASSERT_TRUE(file.ok()) << file.failure().text;
        EXPECT_EQ((*file)->Write(contents.data(), contents.size()), contents.size());
    }
    test::ScratchFolder scratch{"C:\\oxu-transaction-test"};
    Win32FileSystem fileSystem;
    Win32Registry registry;
};

TEST_F(FileTransactionWin32, CommitSwitchesEveryNameAndLeavesNothingElse) {
    {
        FileTransaction transaction(fileSystem, Folder(scratch.Path()), {}, FolderRights::kInherited);
        Stage(transaction, "OXU.exe", "new game");
        Stage(transaction, "resource.dll", "new resources");
        Stage(transaction, "midi1.mid", "music");
        // Until Commit the final name still holds the old contents: staging writes under another
        // name.
        EXPECT_EQ(ReadAll(scratch.Path() + "\\OXU.exe"), "old game");
        ASSERT_TRUE(transaction.Commit().ok());
    }
    // Listed after the block has destroyed the transaction, so a staged file, backup or journal
    // left behind by then would show up as an extra name.
    EXPECT_EQ(Names(fileSystem, scratch.Path()), (std::vector<std::string>{"OXU.exe", "midi1.mid", "resource.dll"}));
    EXPECT_EQ(ReadAll(scratch.Path() + "\\OXU.exe"), "new game");
    EXPECT_EQ(ReadAll(scratch.Path() + "\\resource.dll"), "new resources");
    // The new file took over the hidden attribute that the fixture gave the old one.
    EXPECT_TRUE(::GetFileAttributesW(win32::Wide(scratch.Path() + "\\resource.dll").c_str()) & FILE_ATTRIBUTE_HIDDEN);
}

TEST_F(FileTransactionWin32, AFolderAtAPayloadNameUndoesEverything) {
    ::CreateDirectoryW(win32::Wide(scratch.Path() + "\\midi1.mid").c_str(), nullptr);
    {
        FileTransaction transaction(fileSystem, Folder(scratch.Path()), {}, FolderRights::kInherited);
        Stage(transaction, "OXU.exe", "new game");
        // The refusal comes from Stage itself, with "OXU.exe" already staged. Leaving the block
        // without Commit must then take that staged file away again.
        const auto refused = transaction.Stage("midi1.mid");
        ASSERT_FALSE(refused.ok());
        EXPECT_EQ(refused.failure().text,
                  "Cannot create file \"" + scratch.Path() + "\\midi1.mid\": a folder has that name");
    }
    // The "midi1.mid" listed here is the folder made above, which the undoing leaves in place.
    EXPECT_EQ(Names(fileSystem, scratch.Path()), (std::vector<std::string>{"OXU.exe", "midi1.mid", "resource.dll"}));
    EXPECT_EQ(ReadAll(scratch.Path() + "\\OXU.exe"), "old game");
}

TEST_F(FileTransactionWin32, AnInterruptedSwitchIsFinishedByTheNextRun) {
    // As a run killed between two moves leaves it: one file moved aside, its new one still staged.
    const std::string folder = scratch.Path() + "\\";
    // An entry's position in the journal's list is the number in its file names: "OXU.exe" is 0
    // and "midi1.mid" is 1. The flag is true for the entry that had an old file to move aside, so
    // only BackupName(0) is laid out below.
    std::ofstream(folder + kJournalName, std::ios::binary)
        << FormatJournal({JournalPhase::kCommitting, {}, {{"OXU.exe", true}, {"midi1.mid", false}}, {}});
    ::MoveFileW(win32::Wide(folder + "OXU.exe").c_str(), win32::Wide(folder + BackupName(0).text).c_str());
    std::ofstream(folder + StagedName(0).text, std::ios::binary) << "new game";
    std::ofstream(folder + StagedName(1).text, std::ios::binary) << "music";

    const auto recovered = FinishOrUndoInterrupted(fileSystem, registry, Folder(scratch.Path()));
    ASSERT_TRUE(recovered.ok()) << recovered.failure().text;
    EXPECT_EQ(recovered->outcome, Recovery::kFinished);
    // Both staged files have reached their final names, and the backup and the journal are gone.
    EXPECT_EQ(Names(fileSystem, scratch.Path()), (std::vector<std::string>{"OXU.exe", "midi1.mid", "resource.dll"}));
    EXPECT_EQ(ReadAll(folder + "OXU.exe"), "new game");
}

}  // namespace
}  // namespace oxu
