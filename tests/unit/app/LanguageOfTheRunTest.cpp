// The installer speaks the user's language, or the one that /LANG= names, in
// every window it shows; its log stays English whatever the language.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "app/Inst.h"
#include "platform/memory/MemoryServices.h"
#include "texts/TranslationPack.h"

namespace oxu {
namespace {

constexpr const char* kLog = "C:\\oxu.log";
constexpr std::uint16_t kGermanGermany = 0x0407;

class LanguageOfTheRunTest : public ::testing::Test {
protected:
    LanguageOfTheRunTest() {
        std::ifstream in(OXU_TRANSLATIONS_PACK, std::ios::binary);
        m.resources.PutResource(texts::kTranslationsResourceType, texts::kInstallerTranslationsId,
                                {std::istreambuf_iterator<char>(in), {}});
        m.fileSystem.AddDrive('C');
        m.uiLanguage.Set(kGermanGermany);
    }

    std::string Log() const {
        const auto bytes = m.fileSystem.ReadFile(kLog);
        return bytes ? std::string(bytes->begin(), bytes->end()) : "";
    }

    MemoryServices m;
};

// The wizard, its folder dialog and its error report, in German from the UI language.
TEST_F(LanguageOfTheRunTest, TheWizardAndItsDialogSpeakTheUsersLanguageWhileTheLogStaysEnglish) {
    std::string dialogCaption, dialogCancel;
    m.application.whileModal = [&](ui::Form& dialog) {
        dialogCaption = dialog.Caption();
        dialogCancel = dialog.Get<ui::Button>("Button2").Caption();
        dialog.Close();
    };
    m.application.whileRunning = [&](ui::Form& wizard) {
        EXPECT_EQ(wizard.Caption(), "OXU-Setup");
        EXPECT_EQ(wizard.Language(), texts::Language::kGerman);
        EXPECT_EQ(wizard.Get<ui::Label>("Label6").Caption(), "Installieren in:");
        EXPECT_EQ(wizard.Get<ui::Button>("Button1").Caption(), "Installieren");
        EXPECT_EQ(wizard.Get<ui::Button>("Exit1Button").Caption(), "Beenden");
        EXPECT_STREQ(wizard.Get<ui::Edit>("InstallPathEdit").ScreenReaderName(), "Installieren in");
        EXPECT_EQ(wizard.Get<ui::Label>("Label1").Caption().rfind("OXU installieren - Version ", 0), 0u);
        m.application.Click(wizard.Get<ui::Button>("Button3"));
        wizard.Get<ui::Edit>("InstallPathEdit").SetText("?");
        m.application.Click(wizard.Get<ui::Button>("Button1"));
    };
    EXPECT_EQ(Inst(m.services, "/LOG=C:\\oxu.log"), 0);
    EXPECT_EQ(dialogCaption, "Ordner ausw\u00E4hlen");
    EXPECT_EQ(dialogCancel, "Abbrechen");
    ASSERT_EQ(m.application.boxes.size(), 1u);
    EXPECT_EQ(m.application.boxes[0].text, "Fehler bei der Bereichspr\u00FCfung");
    EXPECT_EQ(m.application.boxes[0].caption, "OXU-Setup");
    EXPECT_NE(Log().find("Error: Range check error\r\n"), std::string::npos) << Log();
}

// /LANG= overrides the UI language, for a refusal of the line as for the wizard;
// an unknown tag is a bad line. Without /S the usage box comes in the chosen
// language; the log is English in either case.
TEST_F(LanguageOfTheRunTest, LangChoosesTheLanguageOfTheBoxesButNotOfTheLog) {
    struct Case {
        const char* line;
        std::string boxStart;  // empty: no box
        const char* logged;
    };
    const Case cases[] = {
        {"/LANG=ja /X", "\u4E0D\u660E\u306A\u30B9\u30A4\u30C3\u30C1: /X", "Error: Unknown switch: /X"},
        {"/X", "Unbekannter Schalter: /X", "Error: Unknown switch: /X"},
        {"/LANG=de /S /X", "", "Error: Unknown switch: /X"},
        {"/LANG=xx", "/LANG= nennt keine Sprache dieses Programms: xx",
         "Error: /LANG= names no language of this program: xx"},
        {"/S /LANG=en-US /LANG=de", "", "Error: /LANG= is given twice."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        m.application.boxes.clear();
        m.fileSystem.DeleteFile(kLog);
        EXPECT_EQ(Inst(m.services, std::string(c.line) + " /LOG=C:\\oxu.log"), 2);
        if (c.boxStart.empty()) {
            EXPECT_TRUE(m.application.boxes.empty());
        } else {
            ASSERT_EQ(m.application.boxes.size(), 1u);
            EXPECT_EQ(m.application.boxes[0].text.rfind(c.boxStart, 0), 0u) << m.application.boxes[0].text;
        }
        EXPECT_NE(Log().find(c.logged), std::string::npos) << Log();
    }
}

}  // namespace
}  // namespace oxu
