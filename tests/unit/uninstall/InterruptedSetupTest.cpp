// A setup killed in the install folder leaves a journal there: the uninstaller
// finishes or undoes that run by the setup program's own rules before it
// removes anything, and says so.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "system/TransactionJournal.h"
#include "tests/unit/uninstall/InstalledMachine.h"

namespace oxu::uninstall {
namespace {

// Journals and payload are stored as bytes, so the text is copied as it is, with no ending zero.
std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// The update's journal over every payload file, the n-th replacing the installed one.
Journal UpdateOfEveryFile(JournalPhase phase) {
    // Only the phase and the list of files are filled; the rest of the journal stays empty.
    Journal journal{phase, {}, {}, {}};
    // The order of the names counts: the test below takes BackupName(i) and StagedName(i) from the
    // same index.
    for (const char* name : kShippedFileNames) journal.files.push_back({name, true});
    return journal;
}

class InterruptedSetup : public UninstallerTest {
protected:
    void PutJournal(const std::string& text) { m.fileSystem.PutFile(std::string(kInstallDir) + kJournalName, Bytes(text)); }
    void Put(const std::string& name) { m.fileSystem.PutFile(std::string(kInstallDir) + name, Bytes("new")); }
};

TEST_F(InterruptedSetup, IsFinishedOrUndoneFirstThenEverythingIsRemoved) {
    struct Case {
        const char* name;
        JournalPhase phase;
        std::size_t switched;  // files whose names the killed run had switched, their old ones kept aside
        const char* told;
    };
    const Case cases[] = {
        {"killed while staging", JournalPhase::kStaging, 0, "undone first"},
        {"killed while switching names", JournalPhase::kCommitting, 2, "finished first"},
        {"killed while registering", JournalPhase::kRegistering, std::size(kShippedFileNames), "finished first"},
        {"killed while taking names back", JournalPhase::kUndoing, 3, "undone first"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A machine of its own for each case, so that nothing one killed run left can reach the
        // next.
        InstalledMachine machine;
        const std::string command = machine.Install(kInstallDir, "Programs\\OXU\\");
        auto put = [&](const std::string& name) { machine.m.fileSystem.PutFile(kInstallDir + name, Bytes("new")); };
        const Journal journal = UpdateOfEveryFile(c.phase);
        machine.m.fileSystem.PutFile(std::string(kInstallDir) + kJournalName, Bytes(FormatJournal(journal)));
        // A second journal file whose text is no journal must not hinder the recovery, and it has
        // to go too, or the folder could not.
        machine.m.fileSystem.PutFile(std::string(kInstallDir) + kJournalBesideName, Bytes("cut short"));
        // With switched = 2, files 0 and 1 get a backup and the others a staged file, as a run
        // stopped between two renames leaves them; 0 gives staged files alone, the full count
        // backups alone.
        for (std::size_t i = 0; i < journal.files.size(); ++i) {
            if (i < c.switched) put(BackupName(i).text);
            else put(StagedName(i).text);
        }

        EXPECT_EQ(machine.Uninstall(command), kAllRemoved) << machine.LastMessage();
        // A folder that is not empty stays, so this also covers both journals, the staged files
        // and the backups.
        EXPECT_FALSE(machine.m.fileSystem.FolderExists(kInstallDir)) << machine.m.fileSystem.Describe("C:\\");
        EXPECT_FALSE(machine.AnyRegistryEntry());
        EXPECT_EQ(machine.LastMessage(),
                  std::string("A setup of OXU that was cut short in its folder was ") + c.told + ".\n\nOXU was removed.");
    }
}

TEST_F(InterruptedSetup, ThatCannotBeReadLeavesEverythingAsItIs) {
    const std::string command = Install(kInstallDir, "Programs\\OXU\\");
    PutJournal("OXU setup journal 1\nphase committing\nreplaces OXU.exe\n");  // cut short
    Put(StagedName(0).text);
    // Taken after the journal and the staged file are in place, so the comparison shows that these
    // stay as well.
    const std::string before = m.fileSystem.Describe("C:\\");

    EXPECT_EQ(Uninstall(command), kSomethingStayed);
    EXPECT_EQ(m.fileSystem.Describe("C:\\"), before);
    // The description covers files and folders alone, so the registry entry is checked apart.
    EXPECT_TRUE(m.registry.KeyExists(kUninstallKey));
    EXPECT_EQ(LastMessage(), std::string("Nothing was removed. A setup of OXU that was cut short in this folder could "
                                         "not be finished or undone. Run the setup again:\n\n") + kInstallDir);
}

}  // namespace
}  // namespace oxu::uninstall
