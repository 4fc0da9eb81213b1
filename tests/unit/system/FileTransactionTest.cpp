/*
 * Runs FileTransaction against an in-memory disk, from staging through commit or abandonment, and
 * then the journal that lets a later run recover. A file is staged, written and closed by dropping
 * its handle before Commit puts the new files in place; a transaction that ends without a commit
 * takes its work back. Most disk checks compare Describe's listing of a folder or drive, so a
 * leftover staged file, backup or journal shows up as an extra line.
 */
#include <gtest/gtest.h>

#include "platform/memory/MemoryFileSystem.h"
#include "platform/memory/MemoryRegistry.h"
#include "system/FileTransaction.h"
#include "system/TransactionJournal.h"

namespace oxu {
namespace {

const Folder kFolder("C:\\OXU");

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Each test gets a fresh disk with an earlier install of two files. resource.dll is hidden and
// system, so that a replacement which loses those bits can be noticed.
class FileTransactionTest : public ::testing::Test {
protected:
    FileTransactionTest() {
        fs.AddDrive('C');
        fs.MakeFolders(kFolder.Path());
        fs.PutFile(kFolder / "OXU.exe", Bytes("old game"));
        fs.PutFile(kFolder / "resource.dll", Bytes("old resources"), kAttrHidden | kAttrSystem);
    }

    // Stages one file and writes it whole. The handle dies on return, which closes the file, so a
    // Commit that follows finds nothing open. A refusal by Stage goes back to the caller, while a
    // short write fails the test on the spot without stopping it.
    Status Write(FileTransaction& transaction, const std::string& name, const std::string& contents) {
        auto file = transaction.Stage(name);
        if (!file.ok()) return file.failure();
        EXPECT_EQ((*file)->Write(contents.data(), contents.size()), contents.size());
        return {};
    }

    MemoryFileSystem fs;
    MemoryRegistry registry;
};

TEST_F(FileTransactionTest, NamesChangeOnlyAtTheCommitAndKeepHiddenAndSystemBits) {
    // The list of made folders is empty because C:\OXU stood there before the run.
    FileTransaction transaction(fs, kFolder, {}, FolderRights::kProtected);
    ASSERT_TRUE(Write(transaction, "OXU.exe", "new game").ok());
    ASSERT_TRUE(Write(transaction, "resource.dll", "new resources").ok());
    ASSERT_TRUE(Write(transaction, "midi1.mid", "music").ok());
    EXPECT_EQ(fs.ReadFile(kFolder / "OXU.exe"), Bytes("old game")) << "staged, not yet in place";
    EXPECT_FALSE(fs.FileExists(kFolder / "midi1.mid"));

    ASSERT_TRUE(transaction.Commit().ok());
    // The 6 is hidden (2) plus system (4), carried over from the old resource.dll to the new one.
    // Three lines and no more also show that no staged file, backup or journal is left.
    EXPECT_EQ(fs.Describe(kFolder.Path()),
              "OXU.exe [0] new game\n"
              "midi1.mid [0] music\n"
              "resource.dll [6] new resources\n");
    EXPECT_EQ(fs.RightsOf(kFolder / "midi1.mid"), FolderRights::kProtected);
    // A replaced file takes the transaction's rights just as an added one does.
    EXPECT_EQ(fs.RightsOf(kFolder / "OXU.exe"), FolderRights::kProtected);
}

TEST_F(FileTransactionTest, WhatStandsAtAPayloadNameAndIsNoPlainFileIsRefusedByName) {
    struct Case {
        const char* name;
        void (*plant)(MemoryFileSystem&, const std::string& path);
        const char* refusal;
    };
    const Case cases[] = {
        {"midi1.mid", [](MemoryFileSystem& fs, const std::string& path) { fs.MakeFolders(path); },
         "Cannot create file \"C:\\OXU\\midi1.mid\": a folder has that name"},
        {"OXU.wri", [](MemoryFileSystem& fs, const std::string& path) { fs.PutFile(path, {}, kAttrReparsePoint); },
         "Cannot create file \"C:\\OXU\\OXU.wri\": it is a link to another place"},
        {"Data", [](MemoryFileSystem& fs, const std::string& path) {
             // This entry carries both the folder and the link bit, and the refusal must speak of
             // the link, not of a folder as for midi1.mid.
             fs.MakeFolders(path, kAttrDirectory | kAttrReparsePoint);
         }, "Cannot create file \"C:\\OXU\\Data\": it is a link to another place"},
        {"OXU.exe", [](MemoryFileSystem& fs, const std::string& path) { fs.SetHardLinks(path, 2); },
         "Cannot create file \"C:\\OXU\\OXU.exe\": it has other names (hard links)"},
        {"..", [](MemoryFileSystem&, const std::string&) {}, "Cannot create file \"C:\\OXU\\..\""},
        {"sub\\file", [](MemoryFileSystem&, const std::string&) {}, "Cannot create file \"C:\\OXU\\sub\\file\""},
    };
    for (const Case& c : cases) {
        // Each case has a disk of its own, so that what one plants cannot disturb the next.
        MemoryFileSystem world;
        world.AddDrive('C');
        world.MakeFolders(kFolder.Path());
        world.PutFile(kFolder / "OXU.exe", Bytes("old game"));
        c.plant(world, kFolder / c.name);
        // Taken after planting, so the obstacle itself must also survive the undoing.
        const std::string before = world.Describe("C:\\");
        {
            FileTransaction transaction(world, kFolder, {}, FolderRights::kInherited);
            // A file staged before the refusal gives the transaction something to undo; without it
            // an unchanged disk would prove little.
            ASSERT_TRUE(Write(transaction, "first.dat", "staged before").ok());
            const auto refused = transaction.Stage(c.name);
            ASSERT_FALSE(refused.ok()) << c.name;
            EXPECT_EQ(refused.failure().text, c.refusal);
        }
        EXPECT_EQ(world.Describe("C:\\"), before) << c.name << ": undone when the transaction ends uncommitted";
    }
}

TEST_F(FileTransactionTest, AnUncommittedRunRemovesTheFoldersItMade) {
    fs.MakeFolders("C:\\Apps\\OXU\\Game");
    // Windows does not remove a folder that is a process's current directory, so the run is placed
    // inside the very folder that has to go.
    fs.SetCurrentDirectory("C:\\Apps\\OXU\\Game");
    {
        // The list names the two folders to remove, the outer one first. C:\Apps is not in it and
        // therefore has to stay, although it ends up empty.
        FileTransaction transaction(fs, Folder("C:\\Apps\\OXU\\Game"), {Folder("C:\\Apps\\OXU"), Folder("C:\\Apps\\OXU\\Game")},
                                    FolderRights::kInherited);
        ASSERT_TRUE(Write(transaction, "OXU.exe", "new game").ok());
    }
    EXPECT_FALSE(fs.FolderExists("C:\\Apps\\OXU"));
    EXPECT_TRUE(fs.FolderExists("C:\\Apps"));
}

TEST_F(FileTransactionTest, AFileWhoseBytesCannotBeFlushedFailsTheCommit) {
    const std::string before = fs.Describe("C:\\");
    FileTransaction transaction(fs, kFolder, {}, FolderRights::kInherited);
    {
        auto file = transaction.Stage("OXU.exe");
        ASSERT_TRUE(file.ok());
        // The count plus one strikes the very next operation, so no other file operation may come
        // between this line and the closing brace that drops the handle. A handle that is being
        // destroyed cannot return an error, so the failure has to surface at Commit.
        fs.FailOperation(fs.OperationCount() + 1);  // the flush at closing
    }
    const Status committed = transaction.Commit();
    ASSERT_FALSE(committed.ok());
    EXPECT_EQ(committed.failure().text, "Cannot write file \"C:\\OXU\\OXU.exe\"");
    // The transaction is still alive here, so it is the failed Commit that restored the disk, not
    // the destructor.
    EXPECT_EQ(fs.Describe("C:\\"), before);
}

TEST_F(FileTransactionTest, AJournalLeftByAKilledRunIsNeverOverwritten) {
    // A default journal is enough, since its mere presence must stop the run. The refusal comes
    // from the first Stage and names the journal instead of OXU.exe.
    fs.PutFile(kFolder / kJournalName, Bytes(FormatJournal(Journal{})));
    FileTransaction transaction(fs, kFolder, {}, FolderRights::kInherited);
    const auto refused = transaction.Stage("OXU.exe");
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.failure().text, "Cannot write file \"C:\\OXU\\OXU-Setup.journal\"");
}

TEST(TransactionJournal, ReadsBackWhatItWroteAndRefusesWhatItWouldNotWrite) {
    // The entries cover folders, keys, values and links, with blanks in a name and empty fields.
    // The link's contents are given with their length, 8 bytes, because they hold a NUL that would
    // otherwise end the string early, and a line feed that must not break the journal's lines.
    const Journal journal{
        JournalPhase::kRegistering,
        {Folder("C:\\Apps"), Folder("C:\\Apps\\OXU")},
        {{"OXU.exe", true}, {"midi1.mid", false}},
        {{PriorState::Kind::kLinkFolder, 0, "C:\\Menu\\OXU\\", "", false, 0, ""},
         {PriorState::Kind::kKey, reg::kLocalMachine, "Software\\Classes\\oxu_file", "", false, 0, ""},
         {PriorState::Kind::kValue, reg::kLocalMachine, "Software\\Classes\\.oxu", "", true, reg::kSz, "other\0"},
         {PriorState::Kind::kValue, reg::kLocalMachine, "Software\\Uninstall\\OXU", "Name with blanks", false, 0, ""},
         {PriorState::Kind::kLink, 0, "C:\\Menu\\OXU\\OXU.lnk", "", true, 0, std::string("L\0\xff\n end", 8)}}};
    const std::string text = FormatJournal(journal);
    const auto read = ParseJournal(text);
    ASSERT_TRUE(read);
    // Formatting the parsed journal again compares phase, folders and files at once.
    EXPECT_EQ(FormatJournal(*read), text);
    EXPECT_EQ(read->prior, journal.prior);

    const char* refused[] = {
        "",
        "OXU setup journal 1\nphase committing\nreplaces OXU.exe\n",                 // no end: cut short
        "OXU setup journal 1\nphase finishing\nend\n",                               // no such phase
        "OXU setup journal 1\nphase undoing\nreplaces ..\\boot.ini\nend\n",          // outside the folder
        "OXU setup journal 1\nphase undoing\nadds C:\\boot.ini\nend\n",
        "OXU setup journal 2\nphase undoing\nend\n",
        "OXU setup journal 1\nphase registering\nprior key 2147483650 x4 x 0 0 x\nend\n",  // odd hex
        "OXU setup journal 1\nphase registering\nprior value 1 x41 x 2 0 x\nend\n",       // neither 0 nor 1
    };
    for (const char* bad : refused) EXPECT_FALSE(ParseJournal(bad)) << bad;
    // The names must be told apart by form: a staged name needs its number between the dots, and a
    // backup's name must not pass for a staged one.
    EXPECT_TRUE(IsStagedName(StagedName(12).text));
    EXPECT_FALSE(IsStagedName("OXU-Setup..staged"));
    EXPECT_FALSE(IsStagedName(BackupName(3).text));
}

TEST_F(FileTransactionTest, AnUnreadableJournalStopsTheRecoveryRatherThanGuess) {
    // The end line is missing, so the text counts as cut short and ParseJournal gives nothing. The
    // recovery then reports the journal as unreadable and leaves the installed game where it is.
    fs.PutFile(kFolder / kJournalName, Bytes("OXU setup journal 1\nphase undoing\n"));
    const auto recovered = FinishOrUndoInterrupted(fs, registry, kFolder);
    ASSERT_FALSE(recovered.ok());
    EXPECT_EQ(recovered.failure().text, "Cannot read file \"C:\\OXU\\OXU-Setup.journal\"");
    EXPECT_TRUE(fs.FileExists(kFolder / "OXU.exe"));
}

}  // namespace
}  // namespace oxu
