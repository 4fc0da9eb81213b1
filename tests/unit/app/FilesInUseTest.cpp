/*
 * Checks that installing over existing files is refused as a whole when one target file cannot be
 * written. Each test sets up an in-memory machine with an old installation, blocks the second
 * payload file, and then runs either the wizard or the command line entry. The outcome is read
 * from the message boxes, the wizard page, the log and the file contents. Where a handle blocks
 * the file, its lifetime matters: the file counts as in use until that handle is destroyed.
 */
#include <gtest/gtest.h>

#include "app/Inst.h"
#include "app/Unit1.h"
#include "platform/memory/MemoryServices.h"
#include "tests/unit/app/PayloadResources.h"

namespace oxu {
namespace {

const std::vector<PayloadFile> kTwoFiles = {
    {"OXU.exe", std::vector<std::uint8_t>(200000, 'x')},
    {"OXU.wri", {'r', 'e', 'a', 'd'}},
};
// Differs from both payload files in content and length, so a file that was replaced, even in
// part, cannot compare equal to it.
const std::vector<std::uint8_t> kFirstInstall = {'o', 'l', 'd'};
// The second payload file: without the check the first would be replaced before the step meets it.
constexpr const char* kHeldFile = "C:\\Games\\OXU\\OXU.wri";

// An installation in C:\Games\OXU\ whose files a second install would replace.
struct FirstInstallation {
    FirstInstallation() {
        m.fileSystem.AddDrive('C');
        m.fileSystem.MakeFolders("C:\\Games\\OXU");
        m.fileSystem.MakeFolders("C:\\Logs");
        for (const auto& file : kTwoFiles) m.fileSystem.PutFile("C:\\Games\\OXU\\" + file.name, kFirstInstall);
        PutPayload(m.resources, kTwoFiles);
    }

    void ExpectUntouched() const {
        for (const auto& file : kTwoFiles)
            EXPECT_EQ(m.fileSystem.ReadFile("C:\\Games\\OXU\\" + file.name), kFirstInstall) << file.name;
    }

    MemoryServices m;
};

TEST(FilesInUse, AFileThatCannotBeWrittenStopsTheStepOnPage0BeforeItsFirstWrite) {
    struct Case {
        WriteRefusal why;
        std::string message;
    };
    const std::string held = std::string("\"") + kHeldFile + "\"";
    const Case cases[] = {
        {WriteRefusal::kInUse,
         held + " is in use by another program. Close OXU and its level editor, then click \"Install\" again."},
        {WriteRefusal::kReadOnly,
         held + " is read-only. Clear its read-only attribute or choose another folder, then click \"Install\" again."},
        {WriteRefusal::kAccessDenied,
         "Access to " + held + " is denied. Choose another folder, or run the setup program as an administrator."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // A new machine for each case keeps the refusal, the boxes and the files of one case out
        // of the next.
        FirstInstallation machine;
        auto& m = machine.m;
        // A program holds the file open without sharing, as a running game holds its own.
        std::unique_ptr<WritableFile> holder;
        // The in-use case relies on a real open handle, so the file system has to notice the
        // conflict itself. The other two reasons are scripted, and holder stays null for them.
        if (c.why == WriteRefusal::kInUse)
            holder = m.fileSystem.OpenForAppend(kHeldFile);
        else
            m.fileSystem.RefuseWriting(kHeldFile, c.why);
        TForm1 form(m.services);
        m.application.Run(form.Form());
        form.InstallPathEdit.TextEditedByUser("C:\\Games\\OXU");
        m.application.Click(form.Button1);

        ASSERT_EQ(m.application.boxes.size(), 1u);
        EXPECT_EQ(m.application.boxes[0].text, c.message);
        EXPECT_EQ(m.application.boxes[0].caption, "OXU Installer");
        EXPECT_EQ(form.Notebook.PageIndex(), TForm1::kGetInstallPath);
        EXPECT_EQ(form.InstallPathEdit.Text(), "C:\\Games\\OXU");
        machine.ExpectUntouched();
    }
}

TEST(FilesInUse, InstallSucceedsOnceTheProgramHasLetGo) {
    FirstInstallation machine;
    auto& m = machine.m;
    auto holder = m.fileSystem.OpenForAppend(kHeldFile);
    TForm1 form(m.services);
    m.application.Run(form.Form());
    form.InstallPathEdit.TextEditedByUser("C:\\Games\\OXU\\");
    m.application.Click(form.Button1);
    ASSERT_EQ(form.Notebook.PageIndex(), TForm1::kGetInstallPath);

    // Destroying the handle closes the file. The same form is still on the path page with its text
    // kept, so the second click repeats the whole step.
    holder.reset();
    m.application.Click(form.Button1);
    // The single box is the refusal from the first click, so the second click added none.
    EXPECT_EQ(m.application.boxes.size(), 1u);
    EXPECT_EQ(form.Notebook.PageIndex(), TForm1::kMakeLinks);
    for (const auto& file : kTwoFiles) EXPECT_EQ(m.fileSystem.ReadFile("C:\\Games\\OXU\\" + file.name), file.bytes);
}

TEST(FilesInUse, SilentInstallEndsWithCodeThreeAndLogsWhy) {
    FirstInstallation machine;
    auto& m = machine.m;
    auto holder = m.fileSystem.OpenForAppend(kHeldFile);
    EXPECT_EQ(Inst(m.services, "/S /LOG=C:\\Logs\\oxu.log /D=C:\\Games\\OXU"), 3);
    EXPECT_TRUE(m.application.boxes.empty());
    // This runs while the file is still held: the handle blocks writing, not reading.
    machine.ExpectUntouched();
    holder.reset();
    const auto log = m.fileSystem.ReadFile("C:\\Logs\\oxu.log");
    ASSERT_TRUE(log);
    const std::string text(log->begin(), log->end());
    // The leading line break in the search text makes sure that the error starts a line of its own
    // in the log.
    EXPECT_NE(text.find(std::string("\r\nError: \"") + kHeldFile + "\" is in use by another program."), std::string::npos)
        << text;
    EXPECT_TRUE(text.ends_with("Result: 3 (error while unpacking)\r\n")) << text;
}

}  // namespace
}  // namespace oxu
