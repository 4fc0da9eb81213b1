/*
 * Drives the wizard's registration step over in-memory services and reads back the registry
 * values, links and folders it leaves. The fixture puts the form straight on that page and fills
 * by hand the fields an install would have set. PressOk then types a menu folder and clicks
 * Button2, which makes the link folder, writes the registry entries and saves the links, in that
 * order. A test that needs the unpacked size first goes back one page and clicks Button1. The link
 * folder test builds its own machine for each case instead of using the fixture.
 */
#include <gtest/gtest.h>

#include "app/Unit1.h"
#include "platform/memory/MemoryServices.h"
#include "product/Product.h"
#include "tests/unit/app/PayloadResources.h"

namespace oxu {
namespace {

constexpr const char* kUninstallKey = "HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\OXU";

// The wizard on its "MakeLinks" page after an install into C:\Program Files\OXU\.
class RegistrationTest : public ::testing::Test {
protected:
    // The form already exists when this body runs, since members are initialised first; the
    // machine is filled in around it.
    RegistrationTest() {
        m.fileSystem.AddDrive('C');
        m.fileSystem.MakeFolders("C:\\Program Files\\OXU");
        m.fileSystem.MakeFolders("C:\\Menu\\Programs");
        m.application.Run(form.Form());
        // The folder fields end in a backslash because names are joined straight on to them:
        // "C:\Program Files\OXU\" and "oxu_edit" give the open command's path.
        form.InstallDir = "C:\\Program Files\\OXU\\";
        form.LinkBaseDir = "C:\\Menu\\";
        form.LinkSubDir = "Programs\\OXU\\";
        form.ComboEdit.SetText(form.LinkSubDir);
        form.Notebook.SetPageIndex(TForm1::kMakeLinks);
    }

    // The text goes in as a user's typing, not through SetText as in the constructor, so a press
    // takes the path a real edit takes.
    void PressOk(const std::string& comboText) {
        form.ComboEdit.TextEditedByUser(comboText);
        m.application.Click(form.Button2);
    }

    // Must stay above form, whose initializer takes m.services: members are built in this order
    // and destroyed in reverse, so the services outlive the form.
    MemoryServices m;
    TForm1 form{m.services};
};

// A user's own document type of the same name, which the merged HKEY_CLASSES_ROOT
// would show and receive the writes for: the machine's is written beside it.
constexpr const char* kUsersOpenCommand = "HKCU\\Software\\Classes\\oxu_file\\shell\\open\\command";

TEST_F(RegistrationTest, RegistersTheDocumentTypeAndTheUninstallEntry) {
    // Put there before the press, so the last check on this key shows whether registering touched
    // the user's own command.
    m.registry.PutString(kUsersOpenCommand, "", "\"C:\\Users\\Me\\Editor.exe\" \"%1\"");
    PressOk("Programs\\OXU\\");
    EXPECT_EQ(m.registry.GetString("HKLM\\Software\\Classes\\oxu_file", ""), "OXU Level");
    EXPECT_TRUE(m.registry.KeyExists("HKLM\\Software\\Classes\\oxu_file\\shell\\open"));
    EXPECT_EQ(m.registry.GetString("HKLM\\Software\\Classes\\oxu_file\\shell\\open\\command", ""),
              "\"C:\\Program Files\\OXU\\oxu_edit\" \"%1\"");
    EXPECT_EQ(m.registry.GetString("HKLM\\Software\\Classes\\.oxu", ""), "oxu_file");
    EXPECT_EQ(m.registry.GetString(kUsersOpenCommand, ""), "\"C:\\Users\\Me\\Editor.exe\" \"%1\"");
    EXPECT_EQ(m.registry.GetString(kUninstallKey, "DisplayName"), "OXU");
    // Three quoted parts: the uninstaller, the install folder and the link folder. The two folders
    // keep their closing backslash inside the quotes.
    EXPECT_EQ(m.registry.GetString(kUninstallKey, "UninstallString"),
              "\"C:\\Program Files\\OXU\\uninstoxu.exe\" \"C:\\Program Files\\OXU\\\" \"C:\\Menu\\Programs\\OXU\\\"");
    // A count of zero means that each key opened while registering was closed again.
    EXPECT_EQ(m.registry.OpenHandleCount(), 0u);
    EXPECT_EQ(form.Notebook.PageIndex(), TForm1::kFinished);
    EXPECT_TRUE(m.application.boxes.empty());
}

// Reads a number of the uninstall entry, or nothing if the value is missing, has another type or
// is not four bytes long, so that a wrong value fails the comparison instead of being misread.
std::optional<std::uint32_t> Dword(const MemoryRegistry& registry, const char* name) {
    const auto value = registry.GetValue(kUninstallKey, name);
    if (!value || value->type != reg::kDword || value->data.size() != 4) return std::nullopt;
    const auto& d = value->data;
    // The lowest byte comes first: F4 27 00 00 gives 244 + 39 * 256 = 10228. The top byte is
    // widened before its shift, as a shift by 24 in a signed int could run into the sign bit.
    return d[0] | d[1] << 8 | d[2] << 16 | std::uint32_t{d[3]} << 24;
}

TEST_F(RegistrationTest, TheEntryTellsWindowsWhatItShows) {
    // The manifest's total as the unpacking read it: 10473275 bytes are 10227.8 KiB.
    PutPayload(m.resources, {{"OXU.exe", std::vector<std::uint8_t>(10473275, 'x')}});
    // Back to the page before, because the fixture skipped the unpacking and the size is known
    // only from there.
    form.Notebook.SetPageIndex(TForm1::kGetInstallPath);
    form.InstallPathEdit.SetText(form.InstallDir);
    m.application.Click(form.Button1);
    // The press below belongs to this page, so the test stops here if the unpacking did not get
    // through.
    ASSERT_EQ(form.Notebook.PageIndex(), TForm1::kMakeLinks);
    // Set again after Button1, so that the expected link folder does not depend on what the
    // unpacking step left in this field.
    form.LinkBaseDir = "C:\\Menu\\";
    PressOk("Programs\\OXU\\");
    const std::string command =
        "\"C:\\Program Files\\OXU\\uninstoxu.exe\" \"C:\\Program Files\\OXU\\\" \"C:\\Menu\\Programs\\OXU\\\"";
    EXPECT_EQ(m.registry.GetString(kUninstallKey, "DisplayIcon"), "C:\\Program Files\\OXU\\OXU.exe");
    // Spelled out here, while the silent install's test compares with kProductVersion: a new
    // version number has to be changed in this line too.
    EXPECT_EQ(m.registry.GetString(kUninstallKey, "DisplayVersion"), "1.08.02");
    EXPECT_EQ(m.registry.GetString(kUninstallKey, "InstallLocation"), "C:\\Program Files\\OXU\\");
    EXPECT_EQ(Dword(m.registry, "EstimatedSize"), 10228u);
    EXPECT_EQ(Dword(m.registry, "NoModify"), 1u);
    EXPECT_EQ(Dword(m.registry, "NoRepair"), 1u);
    EXPECT_EQ(m.registry.GetString(kUninstallKey, "QuietUninstallString"), command + " /S");
    EXPECT_EQ(m.registry.GetString(kUninstallKey, "UninstallString"), command);
    // A build setting: an empty one writes no value at all.
    if (*kPublisher) {
        EXPECT_EQ(m.registry.GetString(kUninstallKey, "Publisher"), kPublisher);
    } else {
        EXPECT_FALSE(m.registry.GetValue(kUninstallKey, "Publisher"));
    }
    EXPECT_EQ(form.Notebook.PageIndex(), TForm1::kFinished);
}

TEST_F(RegistrationTest, CreatesTheFourShortcutsInTableOrder) {
    PressOk("Programs\\OXU\\");
    const std::string linkDir = "C:\\Menu\\Programs\\OXU\\";
    EXPECT_EQ(form.LinkDir, linkDir);
    // The order of saving is compared as a whole, so a link added, dropped or moved in the
    // program's table fails here.
    EXPECT_EQ(m.shellLinks.SaveOrder(),
              (std::vector<std::string>{linkDir + "OXU.lnk", linkDir + "OXU Readme.lnk", linkDir + "OXU Leveleditor.lnk",
                                        linkDir + "Uninstall OXU.lnk"}));
    struct Expected {
        const char* link;
        const char* target;
        const char* arguments;
    };
    // Only the uninstaller's link carries arguments, the same two quoted folders as in
    // UninstallString; the others must have none.
    const Expected expected[] = {
        {"OXU.lnk", "oxu.exe", ""},
        {"OXU Readme.lnk", "oxu.wri", ""},
        {"OXU Leveleditor.lnk", "oxu_edit.exe", ""},
        {"Uninstall OXU.lnk", "uninstoxu.exe", "\"C:\\Program Files\\OXU\\\" \"C:\\Menu\\Programs\\OXU\\\""},
    };
    for (const Expected& e : expected) {
        const auto link = m.shellLinks.Saved(linkDir + e.link);
        // Stops before the lines below read through a link that was not saved.
        ASSERT_TRUE(link) << e.link;
        EXPECT_EQ(link->target, std::string("C:\\Program Files\\OXU\\") + e.target);
        EXPECT_EQ(link->workingDirectory, "C:\\Program Files\\OXU\\");
        EXPECT_EQ(link->description, "");
        EXPECT_EQ(link->arguments, e.arguments) << e.link;
    }
}

// Sets what the user typed against the folder really reached: LinkSubDir keeps the text, while
// LinkDir and the uninstall command hold the folder that could be made.
TEST(Registration, LinkFolderIsWhatMakePathReached) {
    struct Case {
        const char* comboText;
        const char* linkDir;
    };
    // A missing closing backslash is added, an empty text means the base folder itself, and a part
    // that cannot be made is left out: with "Locked" refused, "OXU" is made directly under
    // "C:\Menu\".
    const Case cases[] = {
        {"Games\\OXU", "C:\\Menu\\Games\\OXU\\"},
        {"", "C:\\Menu\\"},
        {"Locked\\OXU\\", "C:\\Menu\\OXU\\"},
    };
    for (const Case& c : cases) {
        // A new machine for each case, so that no folder, link or entry of the case before can
        // satisfy the checks.
        MemoryServices fresh;
        fresh.fileSystem.AddDrive('C');
        fresh.fileSystem.MakeFolders("C:\\Program Files\\OXU");
        fresh.fileSystem.MakeFolders("C:\\Menu");
        fresh.fileSystem.RefuseCreation("C:\\Menu\\Locked");
        TForm1 wizard(fresh.services);
        wizard.InstallDir = "C:\\Program Files\\OXU\\";
        wizard.LinkBaseDir = "C:\\Menu\\";
        wizard.ComboEdit.TextEditedByUser(c.comboText);
        wizard.Button2Click();
        EXPECT_EQ(wizard.LinkSubDir, c.comboText);
        EXPECT_EQ(wizard.LinkDir, c.linkDir) << c.comboText;
        EXPECT_TRUE(fresh.shellLinks.Saved(std::string(c.linkDir) + "OXU.lnk")) << c.comboText;
        // The command must name the folder reached, not the one typed, since it tells the
        // uninstaller where the links are.
        EXPECT_EQ(fresh.registry.GetString(kUninstallKey, "UninstallString"),
                  std::string("\"C:\\Program Files\\OXU\\uninstoxu.exe\" \"C:\\Program Files\\OXU\\\" \"") + c.linkDir +
                      "\"");
    }
}

TEST_F(RegistrationTest, SecondRunOverwritesTheEntries) {
    m.registry.PutString(kUninstallKey, "DisplayName", "OXU 1.0");
    // A value the installer does not write. It survives the run, which shows that the key is
    // written into and not deleted and made anew.
    m.registry.PutString(kUninstallKey, "Comments", "kept");
    PressOk("Programs\\OXU\\");
    // The first press ended on the finished page, so the page is set back before the second.
    form.Notebook.SetPageIndex(TForm1::kMakeLinks);
    form.InstallDir = "D:\\OXU\\";
    PressOk("Games\\");
    EXPECT_EQ(m.registry.GetString(kUninstallKey, "DisplayName"), "OXU");
    EXPECT_EQ(m.registry.GetString(kUninstallKey, "Comments"), "kept");
    EXPECT_EQ(m.registry.GetString(kUninstallKey, "InstallLocation"), "D:\\OXU\\");
    EXPECT_EQ(m.registry.GetString(kUninstallKey, "UninstallString"),
              "\"D:\\OXU\\uninstoxu.exe\" \"D:\\OXU\\\" \"C:\\Menu\\Games\\\"");
    EXPECT_EQ(m.registry.GetString("HKLM\\Software\\Classes\\oxu_file\\shell\\open\\command", ""), "\"D:\\OXU\\oxu_edit\" \"%1\"");
}

// Without the rights to write under HKEY_LOCAL_MACHINE, the first value fails:
// nothing is registered, no link made, and "OK" can be pressed again.
TEST_F(RegistrationTest, UnwritableMachineKeyStopsAtTheFirstValue) {
    m.registry.DenyWrites(reg::kLocalMachine);
    // The second press must fail just as the first did, with one more box: one after the first
    // press, two after the second.
    for (int press = 1; press <= 2; ++press) {
        PressOk("Programs\\OXU\\");
        ASSERT_EQ(m.application.boxes.size(), static_cast<std::size_t>(press));
        EXPECT_EQ(m.application.boxes.back().text, "Konnte Daten f\u00FCr '' nicht setzen");
        EXPECT_EQ(m.application.boxes.back().caption, "OXU Installer");
        EXPECT_EQ(form.Notebook.PageIndex(), TForm1::kMakeLinks);
        EXPECT_EQ(m.shellLinks.SavedCount(), 0u);
        // The link folder is made before the first registry write and stays after the failure; the
        // fixture made only its parent.
        EXPECT_TRUE(m.fileSystem.FolderExists("C:\\Menu\\Programs\\OXU"));
        EXPECT_FALSE(m.registry.KeyExists("HKLM\\Software\\Classes\\oxu_file"));
        EXPECT_FALSE(m.registry.KeyExists(kUninstallKey));
        // The keys opened before the failed write are closed on this path too.
        EXPECT_EQ(m.registry.OpenHandleCount(), 0u);
    }
}

}  // namespace
}  // namespace oxu
