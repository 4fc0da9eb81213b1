/*
 * Checks which folder is proposed when the registry's Uninstall entry names an earlier
 * installation, first through the form and then through a silent run of Inst. Each case builds a
 * fresh Machine in memory, so neither files nor registry values carry over to the next. The entry
 * alone does not decide: the folder it names must exist and hold the uninstaller as a plain file,
 * or the proposal falls back to OXU under Program Files.
 */
#include <gtest/gtest.h>

#include "app/Inst.h"
#include "app/Unit1.h"
#include "platform/memory/MemoryServices.h"
#include "tests/unit/app/PayloadResources.h"

namespace oxu {
namespace {

constexpr const char* kUninstallKey = "HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\OXU";

// A machine with Program Files and, in C:\Games\OXU, an earlier installation with its uninstaller.
struct Machine {
    Machine() {
        m.fileSystem.AddDrive('C');
        m.fileSystem.MakeFolders("C:\\Program Files");
        m.fileSystem.MakeFolders("C:\\Games\\OXU");
        m.fileSystem.PutFile("C:\\Games\\OXU\\uninstoxu.exe");
        // Stands beside the folder and not in it: one case names this file as its install
        // location, and C:\Games\OXU itself starts without an OXU.exe.
        m.fileSystem.PutFile("C:\\Games\\OXU.exe");
        m.registry.PutString("HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesDir", "C:\\Program Files");
    }
    MemoryServices m;
};

TEST(ExistingInstallation, TheProposalIsTheFolderOfTheInstallationThatIsThere) {
    struct Case {
        const char* what;
        std::optional<std::string> installLocation;  // nothing: the entry has no such value
        bool entry;
        std::string proposal;
    };
    const Case cases[] = {
        {"the entry names an existing folder", "C:\\Games\\OXU\\", true, "C:\\Games\\OXU\\"},
        {"the same without its trailing backslash", "C:\\Games\\OXU", true, "C:\\Games\\OXU\\"},
        {"the folder is gone", "C:\\Games\\Gone\\", true, "C:\\Program Files\\OXU\\"},
        {"it names a file", "C:\\Games\\OXU.exe", true, "C:\\Program Files\\OXU\\"},
        {"the value is empty", "", true, "C:\\Program Files\\OXU\\"},
        {"an entry without the value", std::nullopt, true, "C:\\Program Files\\OXU\\"},
        {"no entry", std::nullopt, false, "C:\\Program Files\\OXU\\"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine machine;
        auto& m = machine.m;
        if (c.entry) m.registry.PutString(kUninstallKey, "DisplayName", "OXU");
        if (c.installLocation) m.registry.PutString(kUninstallKey, "InstallLocation", *c.installLocation);
        // The constructor already works out the proposal; nothing else is called on the form
        // before it is read.
        TForm1 form(m.services);
        EXPECT_EQ(form.InstallDir, c.proposal);
        EXPECT_EQ(form.InstallPathEdit.Text(), c.proposal);
        // Reading must leave the registry as it was: without an entry the lookup must not create
        // one, and its handles must be closed while the form still lives.
        EXPECT_EQ(m.registry.KeyExists(kUninstallKey), c.entry) << "looking made a key";
        EXPECT_EQ(m.registry.OpenHandleCount(), 0u);
    }
}

// A folder that the entry names may have been made since by anyone: only one
// that holds the uninstaller as a file itself is an installation to update.
TEST(ExistingInstallation, OnlyAFolderThatHoldsTheUninstallerAsAFileIsProposed) {
    struct Case {
        const char* what;
        void (*put)(MemoryFileSystem& fs);
        const char* proposal;
    };
    // A link or junction is a reparse point: the name is there, but what it leads to lies
    // elsewhere, so it does not count as the uninstaller.
    const Case cases[] = {
        {"its uninstaller", [](MemoryFileSystem& fs) { fs.PutFile("C:\\Games\\New\\uninstoxu.exe"); }, "C:\\Games\\New\\"},
        {"the name in other letter case", [](MemoryFileSystem& fs) { fs.PutFile("C:\\Games\\New\\UninstOXU.EXE"); },
         "C:\\Games\\New\\"},
        {"payload files but no uninstaller", [](MemoryFileSystem& fs) { fs.PutFile("C:\\Games\\New\\OXU.exe"); },
         "C:\\Program Files\\OXU\\"},
        {"a folder of that name", [](MemoryFileSystem& fs) { fs.MakeFolders("C:\\Games\\New\\uninstoxu.exe"); },
         "C:\\Program Files\\OXU\\"},
        {"a symbolic link of that name",
         [](MemoryFileSystem& fs) { fs.PutFile("C:\\Games\\New\\uninstoxu.exe", {}, kAttrReparsePoint); },
         "C:\\Program Files\\OXU\\"},
        {"a junction of that name",
         [](MemoryFileSystem& fs) { fs.MakeFolders("C:\\Games\\New\\uninstoxu.exe", kAttrReparsePoint); },
         "C:\\Program Files\\OXU\\"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine machine;
        auto& m = machine.m;
        // The folder exists in every case, so only what is put into it decides the proposal.
        m.fileSystem.MakeFolders("C:\\Games\\New");
        c.put(m.fileSystem);
        m.registry.PutString(kUninstallKey, "InstallLocation", "C:\\Games\\New\\");
        TForm1 form(m.services);
        EXPECT_EQ(form.InstallDir, c.proposal);
    }
}

TEST(ExistingInstallation, ReadingTheEntryNeedsNoWriteRights) {
    Machine machine;
    auto& m = machine.m;
    m.registry.PutString(kUninstallKey, "InstallLocation", "C:\\Games\\OXU\\");
    // The Uninstall entry lies under this root, so the folder must be found by a lookup that asks
    // for read access only.
    m.registry.DenyWrites(reg::kLocalMachine);
    TForm1 form(m.services);
    EXPECT_EQ(form.InstallDir, "C:\\Games\\OXU\\");
}

TEST(ExistingInstallation, SilentInstallWithoutAFolderUpdatesItAndAFolderGivenWins) {
    struct Case {
        const char* commandLine;
        bool uninstallerThere;
        const char* installedInto;
    };
    // C:\Other does not exist beforehand and is given without the trailing backslash that the
    // recorded location must have.
    for (const Case& c : {Case{"/S", true, "C:\\Games\\OXU\\"}, Case{"/S /D=C:\\Other", true, "C:\\Other\\"},
                          Case{"/S", false, "C:\\Program Files\\OXU\\"}}) {
        SCOPED_TRACE(c.installedInto);
        Machine machine;
        auto& m = machine.m;
        // Without its uninstaller the folder named by the entry no longer counts as an
        // installation, and /S alone goes to Program Files.
        if (!c.uninstallerThere) m.fileSystem.RemoveEntry("C:\\Games\\OXU\\uninstoxu.exe");
        PutPayload(m.resources, {{"OXU.exe", {'n', 'e', 'w'}}});
        m.fileSystem.MakeFolders("C:\\Menu\\Programs");
        m.registry.PutString("HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders", "Programs",
                             "C:\\Menu\\Programs");
        m.registry.PutString(kUninstallKey, "InstallLocation", "C:\\Games\\OXU\\");
        EXPECT_EQ(Inst(m.services, c.commandLine), 0);
        EXPECT_EQ(m.fileSystem.ReadFile(std::string(c.installedInto) + "OXU.exe"), (std::vector<std::uint8_t>{'n', 'e', 'w'}));
        // None of the three folders holds OXU.exe before the run, so one found here was installed
        // by it, and only the expected folder may have it.
        for (const char* folder : {"C:\\Games\\OXU\\", "C:\\Other\\", "C:\\Program Files\\OXU\\"})
            EXPECT_EQ(m.fileSystem.ReadFile(std::string(folder) + "OXU.exe").has_value(),
                      std::string_view(folder) == c.installedInto)
                << folder;
        // The entry must now name the folder installed into; with /D=C:\Other it moves away from
        // C:\Games\OXU\.
        EXPECT_EQ(m.registry.GetString(kUninstallKey, "InstallLocation"), c.installedInto);
    }
}

}  // namespace
}  // namespace oxu
