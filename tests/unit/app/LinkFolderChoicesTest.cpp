/*
 * Checks which Start menu folders the wizard offers for its links once an install has finished.
 * The tests write the two shell folder paths to the registry, build a folder tree in memory and
 * click through the install. They then compare the base folder, the proposed subfolder and the
 * list. The items are relative to the base folder, so their form depends on whether the Programs
 * folder lies inside the Start Menu folder.
 */
#include <gtest/gtest.h>

#include "app/Unit1.h"
#include "platform/memory/MemoryServices.h"

namespace oxu {
namespace {

constexpr const char* kShellFolders = "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
constexpr std::uint32_t kHiddenSystem = 0x2 | 0x4;

using Items = std::vector<std::string>;

// An install into C:\Program Files\OXU\ (no payload) with the given Start menu.
class LinkFolderChoicesTest : public ::testing::Test {
protected:
    LinkFolderChoicesTest() {
        m.fileSystem.AddDrive('C');
        m.fileSystem.AddDrive('D');
    }

    // The registry must be filled before the click, because the same click that installs also
    // builds the list.
    void Install(const std::string& startMenu, const std::string& programs, const std::string& installPath = "C:\\OXU") {
        m.registry.PutString(kShellFolders, "Start Menu", startMenu);
        m.registry.PutString(kShellFolders, "Programs", programs);
        form.InstallPathEdit.TextEditedByUser(installPath);
        m.application.Click(form.Button1);
        // A failure here leaves this helper alone; the checks in the calling test still run.
        ASSERT_TRUE(m.application.boxes.empty());
        EXPECT_EQ(form.Notebook.PageIndex(), TForm1::kMakeLinks);
        EXPECT_EQ(form.ComboEdit.Text(), form.LinkSubDir);
    }

    MemoryServices m;
    TForm1 form{m.services};
};

TEST_F(LinkFolderChoicesTest, NestedLayoutOffersBothFolders) {
    m.fileSystem.MakeFolders("C:\\WINDOWS\\Start Menu\\Programs\\Accessories");
    m.fileSystem.MakeFolders("C:\\WINDOWS\\Start Menu\\Programs\\StartUp");
    m.fileSystem.MakeFolders("C:\\WINDOWS\\Start Menu\\Programs\\oxu");
    m.fileSystem.PutFile("C:\\WINDOWS\\Start Menu\\Programs\\Notepad.lnk");
    m.fileSystem.MakeFolders("C:\\WINDOWS\\Start Menu\\Tools");
    m.fileSystem.PutFile("C:\\WINDOWS\\Start Menu\\Windows Update.lnk");
    Install("C:\\WINDOWS\\Start Menu", "C:\\WINDOWS\\Start Menu\\Programs");
    EXPECT_EQ(form.LinkBaseDir, "C:\\WINDOWS\\Start Menu\\");
    EXPECT_EQ(form.LinkSubDir, "Programs\\OXU\\");
    // The proposal comes first, then the Programs folder itself, then the other Start Menu
    // folders, then those inside Programs. The existing "oxu" folder is not listed again, since it
    // matches the proposal when letter case is ignored, and the .lnk files are left out.
    EXPECT_EQ(form.ComboEdit.Items(),
              (Items{"Programs\\OXU\\", "Programs\\", "Tools\\", "Programs\\Accessories\\", "Programs\\StartUp\\"}));
}

TEST_F(LinkFolderChoicesTest, SeparateLayoutOffersTheProgramsFolder) {
    m.fileSystem.MakeFolders("D:\\Profiles\\Start Menu\\Elsewhere");
    m.fileSystem.MakeFolders("D:\\Apps\\Menu\\Games");
    m.fileSystem.MakeFolders("D:\\Apps\\Menu\\OXU");
    // Programs lies outside the Start Menu here, so it becomes the base itself and the Start
    // Menu's own folder "Elsewhere" is not offered.
    Install("D:\\Profiles\\Start Menu", "D:\\Apps\\Menu");
    EXPECT_EQ(form.LinkBaseDir, "D:\\Apps\\Menu\\");
    EXPECT_EQ(form.LinkSubDir, "OXU\\");
    EXPECT_EQ(form.ComboEdit.Items(), (Items{"OXU\\", "Games\\"}));
}

TEST_F(LinkFolderChoicesTest, LayoutAndProposal) {
    struct Case {
        const char* what;
        const char* startMenu;
        const char* programs;
        const char* baseDir;
        Items items;
    };
    const Case cases[] = {
        {"letter case differs", "C:\\Menu", "c:\\MENU\\Programs", "C:\\Menu\\",
         {"Programs\\OXU\\", "Programs\\", "Apps\\", "OXU\\", "Programs\\Hidden\\"}},
        {"Programs two levels down", "C:\\Menu", "C:\\Menu\\Apps\\Programs", "C:\\Menu\\",
         {"Apps\\Programs\\OXU\\", "Apps\\Programs\\", "Programs\\", "Apps\\", "OXU\\", "Apps\\Programs\\Tools\\"}},
        {"no Start Menu", "", "C:\\Menu\\Programs", "C:\\Menu\\Programs\\", {"OXU\\", "Hidden\\"}},
        {"Programs beside, not inside, compared as text", "C:\\Menu", "C:\\Menus", "C:\\Menu\\",
         {"\\OXU\\", "\\", "Programs\\", "Apps\\", "OXU\\", "\\Programs\\", "\\Apps\\"}},
        {"folders missing", "C:\\Gone", "C:\\Gone\\Programs", "C:\\Gone\\", {"Programs\\OXU\\", "Programs\\"}},
    };
    for (const Case& c : cases) {
        MemoryServices world;
        world.fileSystem.AddDrive('C');
        world.fileSystem.MakeFolders("C:\\Menu\\Programs\\oXu");
        // Hidden system folders are offered like any other, as the expected lists show.
        world.fileSystem.MakeFolders("C:\\Menu\\Programs\\Hidden", kAttrDirectory | kHiddenSystem);
        world.fileSystem.PutFile("C:\\Menu\\Programs\\Readme.lnk");
        world.fileSystem.MakeFolders("C:\\Menu\\Apps\\Programs\\Tools");
        world.fileSystem.MakeFolders("C:\\Menu\\OXU");
        world.fileSystem.MakeFolders("C:\\Menus");
        world.registry.PutString(kShellFolders, "Start Menu", c.startMenu);
        world.registry.PutString(kShellFolders, "Programs", c.programs);
        TForm1 wizard(world.services);
        wizard.InstallPathEdit.TextEditedByUser("C:\\OXU");
        wizard.Button1Click();
        EXPECT_EQ(wizard.LinkBaseDir, c.baseDir) << c.what;
        EXPECT_EQ(wizard.ComboEdit.Items(), c.items) << c.what;
        EXPECT_EQ(wizard.ComboEdit.Text(), c.items.front()) << c.what;
        EXPECT_EQ(wizard.LinkSubDir, c.items.front()) << c.what;
    }
}

TEST_F(LinkFolderChoicesTest, NoProgramsFolderListsTheInstallDrivesRoot) {
    m.fileSystem.MakeFolders("D:\\Games");
    m.fileSystem.MakeFolders("C:\\Windows");
    // With no Programs path the base is a bare backslash, which names the root of the current
    // drive. After an install to D: that is D:\, so "Games" is offered and "Windows" on C: is not.
    Install("C:\\Menu", "", "D:\\OXU\\");
    EXPECT_EQ(form.LinkBaseDir, "\\");
    EXPECT_EQ(form.ComboEdit.Items(), (Items{"OXU\\", "Games\\"}));
}

TEST_F(LinkFolderChoicesTest, SameFolderTwiceIsOfferedTwice) {
    m.fileSystem.MakeFolders("C:\\Menu\\Games");
    Install("C:\\Menu", "C:\\Menu");
    EXPECT_EQ(form.LinkSubDir, "OXU\\");
    // Programs equals the base, so its own entry is the empty string. The folder is read once as
    // Start Menu and once as Programs, and "Games" appears from both passes.
    EXPECT_EQ(form.ComboEdit.Items(), (Items{"OXU\\", "", "Games\\", "Games\\"}));
}

}  // namespace
}  // namespace oxu
