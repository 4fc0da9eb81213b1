#include <gtest/gtest.h>

#include "app/Inst.h"
#include "app/Unit1.h"
#include "platform/memory/MemoryServices.h"
#include "tests/unit/app/PayloadResources.h"

namespace oxu {
namespace {

constexpr const char* kUninstallKey = "HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\OXU";

// A machine with Program Files and, in C:\Games\OXU, a folder an earlier install may have named.
struct Machine {
    Machine() {
        m.fileSystem.AddDrive('C');
        m.fileSystem.MakeFolders("C:\\Program Files");
        m.fileSystem.MakeFolders("C:\\Games\\OXU");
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
        TForm1 form(m.services);
        EXPECT_EQ(form.InstallDir, c.proposal);
        EXPECT_EQ(form.InstallPathEdit.Text(), c.proposal);
        EXPECT_EQ(m.registry.KeyExists(kUninstallKey), c.entry) << "looking made a key";
        EXPECT_EQ(m.registry.OpenHandleCount(), 0u);
    }
}

TEST(ExistingInstallation, ReadingTheEntryNeedsNoWriteRights) {
    Machine machine;
    auto& m = machine.m;
    m.registry.PutString(kUninstallKey, "InstallLocation", "C:\\Games\\OXU\\");
    m.registry.DenyWrites(reg::kLocalMachine);
    TForm1 form(m.services);
    EXPECT_EQ(form.InstallDir, "C:\\Games\\OXU\\");
}

TEST(ExistingInstallation, SilentInstallWithoutAFolderUpdatesItAndAFolderGivenWins) {
    struct Case {
        const char* commandLine;
        const char* installedInto;
    };
    for (const Case& c : {Case{"/S", "C:\\Games\\OXU\\"}, Case{"/S /D=C:\\Other", "C:\\Other\\"}}) {
        SCOPED_TRACE(c.commandLine);
        Machine machine;
        auto& m = machine.m;
        PutPayload(m.resources, {{"OXU.exe", {'n', 'e', 'w'}}});
        m.fileSystem.MakeFolders("C:\\Menu\\Programs");
        m.registry.PutString("HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders", "Programs",
                             "C:\\Menu\\Programs");
        m.registry.PutString(kUninstallKey, "InstallLocation", "C:\\Games\\OXU\\");
        EXPECT_EQ(Inst(m.services, c.commandLine), 0);
        EXPECT_EQ(m.fileSystem.ReadFile(std::string(c.installedInto) + "OXU.exe"), (std::vector<std::uint8_t>{'n', 'e', 'w'}));
        EXPECT_FALSE(m.fileSystem.FileExists("C:\\Program Files\\OXU\\OXU.exe"));
        EXPECT_EQ(m.registry.GetString(kUninstallKey, "InstallLocation"), c.installedInto);
    }
}

}  // namespace
}  // namespace oxu
