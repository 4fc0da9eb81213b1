#include <gtest/gtest.h>

#include "app/Inst.h"
#include "platform/memory/MemoryServices.h"
#include "product/Product.h"
#include "texts/TextId.h"
#include "tests/unit/app/PayloadResources.h"

namespace oxu {
namespace {

constexpr const char* kLog = "C:\\Logs\\oxu.log";

// A machine ready for an install, with the lock of OXU's setup and removal.
class OneRunAtATimeTest : public ::testing::Test {
protected:
    OneRunAtATimeTest() {
        m.fileSystem.AddDrive('C');
        m.fileSystem.MakeFolders("C:\\Program Files");
        m.fileSystem.MakeFolders("C:\\Menu\\Programs");
        m.fileSystem.MakeFolders("C:\\Logs");
        m.registry.PutString("HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesDir", "C:\\Program Files");
        m.registry.PutString("HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders", "Programs",
                             "C:\\Menu\\Programs");
        PutPayload(m.resources, {{"OXU.exe", {'x'}}});
    }

    std::string Log() const {
        const auto bytes = m.fileSystem.ReadFile(kLog);
        return bytes ? std::string(bytes->begin(), bytes->end()) : "";
    }

    MemoryServices m;
};

TEST_F(OneRunAtATimeTest, ARunTakesTheLockForItsWholeRun) {
    EXPECT_EQ(Inst(m.services, "/S /D=C:\\OXU"), 0);
    EXPECT_TRUE(m.runLock.Held());
}

// Silent, the second start ends at once with its own exit code and the reason in the log.
TEST_F(OneRunAtATimeTest, WhileAnotherRunHoldsItASilentStartChangesNothing) {
    m.runLock.HoldByAnotherRun();
    EXPECT_EQ(Inst(m.services, "/S /LOG=C:\\Logs\\oxu.log /D=C:\\OXU"), 1618);
    EXPECT_FALSE(m.fileSystem.FolderExists("C:\\OXU"));
    EXPECT_FALSE(m.registry.KeyExists("HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\OXU"));
    EXPECT_TRUE(m.application.boxes.empty());
    EXPECT_EQ(m.runLock.TimesTheOtherRunWasShown(), 0);
    EXPECT_EQ(Log(), std::string("\xEF\xBB\xBF" "Error: ") + texts::English(texts::TextId::kAnotherRun) +
                         "\r\nResult: 1618 (another setup or removal is running)\r\n");
}

// The wizard says so instead of opening, and brings the other run's window to the front.
TEST_F(OneRunAtATimeTest, WhileAnotherRunHoldsItTheWizardSaysSoAndShowsThatRun) {
    m.runLock.HoldByAnotherRun();
    bool wizardOpened = false;
    m.application.whileRunning = [&](ui::Form&) { wizardOpened = true; };
    EXPECT_EQ(Inst(m.services, ""), 1618);
    EXPECT_FALSE(wizardOpened);
    ASSERT_EQ(m.application.boxes.size(), 1u);
    EXPECT_EQ(m.application.boxes[0].text, texts::English(texts::TextId::kAnotherRun));
    EXPECT_EQ(m.application.boxes[0].caption, "OXU Installer");
    EXPECT_EQ(m.runLock.TimesTheOtherRunWasShown(), 1);
}

}  // namespace
}  // namespace oxu
