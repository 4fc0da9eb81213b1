/*
 * Checks the install wizard's main form against in-memory services, with no real registry, disk or
 * window. The tests build a TForm1 from a MemoryServices and read back what its construction set:
 * the proposed folder, texts, layout and first page. Later tests change the notebook page, look at
 * which controls show, and drive the form through the in-memory application until it reports
 * termination. The services are declared before the form, so they outlive it.
 */
#include <gtest/gtest.h>

#include "app/Unit1.h"
#include "platform/memory/MemoryServices.h"

namespace oxu {
namespace {

constexpr const char* kCurrentVersion = "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion";

TEST(WizardPages, FormCreateProposesProgramFilesFolder) {
    struct Case {
        const char* programFiles;
        const char* proposal;
    };
    // The proposal is the registry value followed by "\OXU\". An empty value is not replaced by a
    // default, so "" gives "\OXU\", a path without a drive.
    for (const Case& c : {Case{"C:\\Program Files", "C:\\Program Files\\OXU\\"}, Case{"", "\\OXU\\"}}) {
        MemoryServices m;
        m.registry.PutString(kCurrentVersion, "ProgramFilesDir", c.programFiles);
        TForm1 form(m.services);
        EXPECT_EQ(form.InstallDir, c.proposal);
        EXPECT_EQ(form.InstallPathEdit.Text(), c.proposal);
    }
}

TEST(WizardPages, FormCreateSetsTheProductTextsAndFirstPage) {
    MemoryServices m;
    TForm1 form(m.services);
    EXPECT_EQ(form.Form().Caption(), "OXU Installer");
    EXPECT_EQ(form.Label1.Caption(), "Install OXU - Version 1.08.02");
    EXPECT_EQ(form.Label4.Caption(), "OXU Installation finished");
    EXPECT_EQ(form.Label5.Caption(), "Press OK to create OXU links under:");
    EXPECT_EQ(form.Notebook.PageIndex(), TForm1::kGetInstallPath);
    EXPECT_TRUE(form.Button1.Showing());
    EXPECT_FALSE(form.FileLabel.Showing());
    EXPECT_EQ(form.LinkDir, "");
    EXPECT_EQ(form.LinkBaseDir, "");
    EXPECT_EQ(form.LinkSubDir, "");
}

TEST(WizardPages, LookingUpAControlChecksItsNameAndKind) {
    MemoryServices m;
    TForm1 form(m.services);
    EXPECT_EQ(&form.Form().Get<ui::Button>("Button1"), &form.Button1);
    // The name exists but belongs to a Button, so asking for a Label must end the process rather
    // than return null. The empty pattern accepts whatever is printed on the way out.
    EXPECT_DEATH(form.Form().Get<ui::Label>("Button1"), "");
    EXPECT_DEATH(form.Form().Get<ui::Button>("NoSuchButton"), "");
}

TEST(WizardPages, LayoutMatchesTheDesign) {
    MemoryServices m;
    TForm1 form(m.services);
    EXPECT_EQ(form.Form().Bounds(), (ui::Rect{0, 0, 268, 156}));
    EXPECT_EQ(form.Notebook.PageCount(), 4);
    const char* captions[] = {"GetInstallPath", "Decompress", "MakeLinks", "Finished"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(form.Notebook.PageAt(i).Caption(), captions[i]);
    EXPECT_EQ(form.InstallPathEdit.Bounds(), (ui::Rect{8, 72, 217, 24}));
    EXPECT_EQ(form.Button3.Bounds(), (ui::Rect{232, 72, 25, 25}));
    EXPECT_EQ(form.Button1.Role(), ui::ButtonRole::Default);
    EXPECT_EQ(form.Exit1Button.Role(), ui::ButtonRole::Cancel);
    EXPECT_EQ(form.Exit2Button.Role(), ui::ButtonRole::Cancel);
    EXPECT_EQ(form.Button4.Role(), ui::ButtonRole::Default);
    EXPECT_EQ(form.ComboEdit.ItemHeight(), 16);
    EXPECT_EQ(form.Button4.TabOrder(), 0);
}

TEST(WizardPages, PageIndexShowsExactlyOnePage) {
    MemoryServices m;
    TForm1 form(m.services);
    // Showing() depends on the page as well as the control: ComboEdit turns visible, while
    // controls on the first and last pages do not.
    form.Notebook.SetPageIndex(TForm1::kMakeLinks);
    EXPECT_TRUE(form.ComboEdit.Showing());
    EXPECT_FALSE(form.InstallPathEdit.Showing());
    EXPECT_FALSE(form.Button4.Showing());
}

TEST(WizardPages, ExitEscapeAndFinishEndTheProgram) {
    struct Case {
        const char* what;
        int page;
        std::function<void(MemoryApplication&, TForm1&)> act;
    };
    const Case cases[] = {
        {"Exit on page 0", TForm1::kGetInstallPath, [](auto& app, auto& f) { app.Click(f.Exit1Button); }},
        {"Esc on page 0", TForm1::kGetInstallPath, [](auto& app, auto& f) { app.PressEscape(f.Form()); }},
        {"Exit on page 2", TForm1::kMakeLinks, [](auto& app, auto& f) { app.Click(f.Exit2Button); }},
        {"Esc on page 2", TForm1::kMakeLinks, [](auto& app, auto& f) { app.PressEscape(f.Form()); }},
        {"Exit on page 3", TForm1::kFinished, [](auto& app, auto& f) { app.Click(f.Button4); }},
        {"Enter on page 3", TForm1::kFinished, [](auto& app, auto& f) { app.PressEnter(f.Form()); }},
        {"close box", TForm1::kDecompress, [](auto&, auto& f) { f.Form().Close(); }},
    };
    // Each row gets new services, so a termination recorded for one row cannot make the next one
    // pass.
    for (const auto& c : cases) {
        MemoryServices m;
        TForm1 form(m.services);
        m.application.Run(form.Form());
        form.Notebook.SetPageIndex(c.page);
        c.act(m.application, form);
        EXPECT_TRUE(m.application.Terminated()) << c.what;
        // Leaving must not raise a message box, on the Decompress page either, where the close box
        // is used.
        EXPECT_TRUE(m.application.boxes.empty()) << c.what;
    }
}

}  // namespace
}  // namespace oxu
