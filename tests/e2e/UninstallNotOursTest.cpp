// The installed uninstaller, run silently as an administrator's tool runs it,
// on folders that are not simply the installation's: a wrong folder argument,
// and an install folder and link folder that are links to folders elsewhere.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/e2e/E2eEnvironment.h"
#include "tests/e2e/InstalledProduct.h"
#include "tests/e2e/WindowDriver.h"
#include "tests/win/system/FolderLink.h"
#include "tests/win/system/ScratchFolder.h"

namespace oxu::e2e {
namespace {

const std::string kInstallDir = "C:\\Apps\\OXU\\";

std::string LinkDir() { return ProgramsFolder() + "\\OXU\\"; }

std::string WithoutTrailingSeparator(const std::string& folder) { return folder.substr(0, folder.size() - 1); }

void InstallSilently() {
    ProgramUnderTest setup(SetupExe(), "/S /D=" + WithoutTrailingSeparator(kInstallDir));
    ASSERT_EQ(setup.WaitForExit(kInstallTimeout), 0u);
}

std::optional<DWORD> UninstallSilently(const std::string& program, const std::string& installDir) {
    ProgramUnderTest uninstall(program, "\"" + installDir + "\" \"" + LinkDir() + "\" /S");
    return uninstall.WaitForExit(60s);
}

TEST(UninstallNotOurs, AWrongFolderArgumentLeavesAnotherProductsFilesAlone) {
    test::ScratchFolder apps("C:\\Apps");
    test::ScratchFolder other("C:\\Other");
    std::ofstream(other.Path() + "\\resource.dll") << "another product's";
    std::ofstream(other.Path() + "\\template.bmp") << "another product's";
    InstallSilently();

    EXPECT_EQ(UninstallSilently(kInstallDir + "uninstoxu.exe", "C:\\Other\\"), 2u);
    EXPECT_TRUE(test::FileExists("C:\\Other\\resource.dll"));
    EXPECT_TRUE(test::FileExists("C:\\Other\\template.bmp"));
    ExpectPayloadIn(kInstallDir);
    ExpectRegisteredAndLinked(kInstallDir, LinkDir());

    // The right folder: everything goes.
    EXPECT_EQ(UninstallSilently(kInstallDir + "uninstoxu.exe", kInstallDir), 0u);
    EXPECT_TRUE(WaitUntil([] { return !test::FolderExists(kInstallDir); }, 10s));
}

// The game moved to another folder and linked back (mklink /J), and its link
// folder too, as the user who owns the Start menu may put a link there to any
// folder: the links and everything they point to stay, and the outcome says so.
TEST(UninstallNotOurs, FoldersThatAreLinksStayWithEverythingTheyPointTo) {
    test::ScratchFolder apps("C:\\Apps");
    test::ScratchFolder moved("C:\\Moved");
    test::ScratchFolder kept("C:\\oxu-e2e-uninstaller");
    InstallSilently();
    // Started from elsewhere, so that it removes everything itself.
    const std::string uninstaller = kept.Path() + "\\uninstoxu.exe";
    ASSERT_TRUE(::CopyFileA((kInstallDir + "uninstoxu.exe").c_str(), uninstaller.c_str(), FALSE));
    const std::string linkDir = LinkDir();
    ASSERT_TRUE(::MoveFileA(WithoutTrailingSeparator(kInstallDir).c_str(), "C:\\Moved\\OXU"));
    ASSERT_TRUE(::MoveFileA(WithoutTrailingSeparator(linkDir).c_str(), "C:\\Moved\\Links"));
    const test::FolderLink installLink(WithoutTrailingSeparator(kInstallDir), "C:\\Moved\\OXU");
    const test::FolderLink linksLink(WithoutTrailingSeparator(linkDir), "C:\\Moved\\Links");
    ASSERT_TRUE(installLink.IsLink() && linksLink.IsLink()) << "no link to a folder could be made here";

    EXPECT_EQ(UninstallSilently(uninstaller, kInstallDir), 1u);
    EXPECT_TRUE(installLink.IsLink());
    EXPECT_TRUE(linksLink.IsLink());
    ExpectPayloadIn("C:\\Moved\\OXU\\");
    for (const char* link : {"OXU.lnk", "OXU Readme.lnk", "OXU Leveleditor.lnk", "Uninstall OXU.lnk"})
        EXPECT_TRUE(test::FileExists(std::string("C:\\Moved\\Links\\") + link)) << link;
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kUninstallKey));
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kTypeKey));
}

}  // namespace
}  // namespace oxu::e2e
