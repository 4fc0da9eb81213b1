// The installer in the language of the user's Windows, driven as a person
// would: every page and the folder dialog in German, Japanese and Arabic, the
// log in English whatever the language, and the uninstaller on a Japanese
// Windows. The expected texts are the translations that the driver
// carries itself, named by the same identifiers as the programs name them.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "platform/win32/Boundary.h"
#include "platform/win32/LockedResource.h"
#include "platform/win32/Win32Resources.h"
#include "tests/e2e/E2eEnvironment.h"
#include "tests/e2e/InstallLogFile.h"
#include "tests/e2e/InstalledProduct.h"
#include "tests/e2e/WindowDriver.h"
#include "tests/win/system/ScratchFolder.h"
#include "texts/Translation.h"
#include "texts/TranslationPack.h"
#include "texts/UninstallerTexts.h"

namespace oxu::e2e {
namespace {

using texts::Language;
using texts::TextId;

// Chosen with /LANG=: Wine 8 takes the UI language from the LANG of the whole
// prefix's session, not of one process that another starts.
struct UsersLanguage {
    Language language;
    bool mirrored;
};
constexpr UsersLanguage kLanguages[] = {
    {Language::kGerman, false},
    {Language::kJapanese, false},
    {Language::kArabic, true},
};

texts::Translation TranslationOf(Language language) {
    Win32Resources resources;
    return texts::LoadTranslation(resources, language);
}

bool Mirrored(HWND window) { return (::GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0; }

// A button of a message box by its command: its caption is Windows' own, in Windows' language.
void ClickBoxButton(HWND box, int command) {
    HWND button = ::GetDlgItem(box, command);
    ASSERT_NE(button, nullptr) << "no button " << command;
    Click(button);
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(box); }));
}

// Runs a command line as the registry holds it: the quoted program, then its arguments.
std::optional<DWORD> RunCommand(const std::string& command) {
    const std::size_t programEnd = command.find('"', 1);
    ProgramUnderTest program(command.substr(1, programEnd - 1), command.substr(programEnd + 2));
    return program.WaitForExit(kInstallTimeout);
}

void RemoveQuietly() {
    const auto quiet = RegString(HKEY_LOCAL_MACHINE, kUninstallKey, "QuietUninstallString");
    ASSERT_TRUE(quiet);
    EXPECT_EQ(RunCommand(*quiet), 0u);
}

// Page 1 stays on screen only when the unpacking stops: a second name of
// another file where a payload file goes stops it at that file.
void ShowPageOneAndItsError(const texts::Translation& text, const std::string& tag) {
    test::ScratchFolder scratch("C:\\oxu-e2e-page1");
    std::ofstream(scratch.Path() + "\\victim.txt") << "kept";
    ASSERT_TRUE(::CreateHardLinkW(win32::Wide(scratch.Path() + "\\OXU.wri").c_str(),
                                  win32::Wide(scratch.Path() + "\\victim.txt").c_str(), nullptr));
    ProgramUnderTest setup(SetupExe(), "/LANG=" + tag);
    const std::string caption(text.Text(TextId::kInstallerCaption));
    HWND window = setup.WaitForWindow(caption);
    ASSERT_NE(window, nullptr);
    HWND edit = FindControlOfClass(window, "Edit")->window;
    Click(edit);
    ::PostMessageW(edit, EM_SETSEL, 0, -1);
    TypeText(window, scratch.Path());
    ASSERT_TRUE(WaitUntil([&] { return WindowText(edit) == scratch.Path(); }, 5s));
    Click(FindControl(window, "Button", std::string(text.Text(TextId::kInstallButton)))->window);

    HWND report = setup.WaitForMessageBox(caption, kInstallTimeout);
    ASSERT_NE(report, nullptr);
    // The box reads right to left (MB_RTLREADING); its frame is the system's, as Windows lays it out.
    const std::string expected = text.Format(TextId::kCannotCreateHardLinked, {scratch.Path() + "\\OXU.wri"});
    EXPECT_EQ(MessageBoxText(report), expected);
    EXPECT_TRUE(SaveScreenshot(report, "error-hard-links-" + tag));
    ClickBoxButton(report, IDOK);

    EXPECT_TRUE(FindControl(window, "Static", text.Format(TextId::kExtracting, {"OXU_Edit.exe"})));
    EXPECT_TRUE(SaveScreenshot(window, "page1-Decompress-" + tag));
    ASSERT_TRUE(ClickCloseBox(window));
    EXPECT_EQ(setup.WaitForExit(), 0u);
}

TEST(UsersLanguage, AWholeWizardInstallInTheLanguageOfWindows) {
    for (const UsersLanguage& row : kLanguages) {
        const texts::Translation text = TranslationOf(row.language);
        const std::string tag = texts::Info(row.language).tag;
        const std::string suffix = "-" + tag;
        SCOPED_TRACE(tag);
        ASSERT_EQ(text.language(), row.language);
        const auto shown = [&](TextId id) { return std::string(text.Text(id)); };
        ASSERT_NE(shown(TextId::kInstallerCaption), texts::English(TextId::kInstallerCaption));
        ShowPageOneAndItsError(text, tag);
        if (HasFatalFailure()) return;

        ProgramUnderTest setup(SetupExe(), "/LANG=" + tag);
        HWND window = setup.WaitForWindow(shown(TextId::kInstallerCaption));
        ASSERT_NE(window, nullptr) << "no window reads " << shown(TextId::kInstallerCaption) << ", one reads "
                                   << WindowText(FindAnyTopWindow(setup.ProcessId()));
        EXPECT_EQ(Mirrored(window), row.mirrored);
        for (TextId id : {TextId::kInstallToLabel, TextId::kInstallButton, TextId::kExitButton})
            EXPECT_TRUE(FindControl(window, id == TextId::kInstallToLabel ? "Static" : "Button", shown(id)))
                << texts::kTextNames[texts::IndexOf(id)];
        const std::string installDir = ProposedInstallDir();
        EXPECT_EQ(WindowText(FindControlOfClass(window, "Edit")->window), installDir);
        EXPECT_TRUE(SaveScreenshot(window, "page0-GetInstallPath" + suffix));

        Click(FindControl(window, "Button", "...")->window);
        HWND dialog = setup.WaitForWindow(shown(TextId::kChooseDirectoryCaption));
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(Mirrored(dialog), row.mirrored);
        EXPECT_EQ(Mirrored(FindControlOfClass(dialog, "SysTreeView32")->window), row.mirrored);
        EXPECT_TRUE(FindControl(dialog, "Button", shown(TextId::kOkButton)));
        EXPECT_TRUE(SaveScreenshot(dialog, "choose-directory" + suffix));
        Click(FindControl(dialog, "Button", shown(TextId::kCancelButton))->window);
        ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(dialog); }, 5s));

        Click(FindControl(window, "Button", shown(TextId::kInstallButton))->window);
        ASSERT_TRUE(WaitUntil([&] { return FindControlOfClass(window, "ComboBox").has_value(); }, kInstallTimeout));
        EXPECT_TRUE(FindControl(window, "Static", shown(TextId::kLinkFolderLabel)));
        EXPECT_TRUE(SaveScreenshot(window, "page2-MakeLinks" + suffix));
        Click(FindControl(window, "Button", shown(TextId::kOkButton))->window);
        ASSERT_TRUE(WaitUntil([&] { return FindControl(window, "Static", shown(TextId::kInstallationFinished)).has_value(); }));
        EXPECT_TRUE(SaveScreenshot(window, "page3-Finished" + suffix));

        // The names on the machine stay English, as in an English install.
        ExpectPayloadIn(installDir);
        ExpectRegisteredAndLinked(installDir, ProgramsFolder() + "\\OXU\\");
        Click(FindControl(window, "Button", shown(TextId::kExitButton))->window);
        EXPECT_EQ(setup.WaitForExit(), 0u);
        RemoveQuietly();
    }
}

// Administrators search and send the log: /LANG= changes the windows, never
// its lines.
TEST(UsersLanguage, TheLogOfASilentRunInGermanIsTheEnglishRunsLog) {
    test::ScratchFolder apps("C:\\Apps");
    std::string drive = "Q:";
    while (drive[0] > 'D' && ::GetDriveTypeW(win32::Wide(drive + "\\").c_str()) != DRIVE_NO_ROOT_DIR) --drive[0];
    for (const std::string& folder : {std::string("C:\\Apps\\OXU Log"), drive + "\\OXU"}) {
        SCOPED_TRACE(folder);
        const auto logOf = [&](const std::string& switches) {
            const std::string log = "C:\\Apps\\oxu-e2e-language.log";
            ::DeleteFileW(win32::Wide(log).c_str());
            ProgramUnderTest setup(SetupExe(), "/S " + switches + "/LOG=" + log + " /D=" + folder);
            EXPECT_TRUE(setup.WaitForExit(kInstallTimeout).has_value());
            if (KeyExists(HKEY_LOCAL_MACHINE, kUninstallKey)) RemoveQuietly();
            return LogLines(log);
        };
        const auto english = logOf("");
        ASSERT_GT(english.size(), 2u);
        EXPECT_EQ(logOf("/LANG=de "), english);
    }
}

// On a Japanese Windows (the e2e.users-language.ja run, whose whole session
// has LANG=ja_JP.UTF-8) the uninstaller asks and tells in Japanese, by the UI
// language alone; the buttons of its message boxes are Windows' own.
TEST(UsersLanguage, ARemovalByHandOnAJapaneseWindowsSpeaksJapanese) {
    const std::optional<std::span<const std::uint8_t>> pack = win32::LockedResource(
        nullptr, texts::kTranslationsResourceTypeWide, texts::kUninstallerTranslationsId);
    ASSERT_TRUE(pack);
    const texts::UninstallerTexts japanese(*pack, Language::kJapanese);
    ASSERT_EQ(japanese.language(), Language::kJapanese);
    const std::string installDir = "C:\\Apps\\OXU Japanese\\";
    test::ScratchFolder apps("C:\\Apps");
    {
        ProgramUnderTest setup(SetupExe(), "/S /D=" + installDir);
        ASSERT_EQ(setup.WaitForExit(kInstallTimeout), 0u);
    }
    const auto uninstall = RegString(HKEY_LOCAL_MACHINE, kUninstallKey, "UninstallString");
    ASSERT_TRUE(uninstall);
    const std::size_t programEnd = uninstall->find('"', 1);

    ProgramUnderTest removal(uninstall->substr(1, programEnd - 1), uninstall->substr(programEnd + 2));
    const auto waitForBox = [&] {
        HWND box = nullptr;
        const std::wstring caption = win32::Wide(japanese.Text(TextId::kUninstallerCaption));
        WaitUntil([&] { return (box = ::FindWindowW(L"#32770", caption.c_str())) && ::IsWindowVisible(box); }, 20s);
        ::Sleep(300);
        return box;
    };
    HWND question = waitForBox();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(MessageBoxText(question), japanese.Text(TextId::kRemoveQuestion));
    EXPECT_TRUE(SaveScreenshot(question, "uninstall-question-ja"));
    ClickBoxButton(question, IDYES);
    HWND outcome = waitForBox();
    ASSERT_NE(outcome, nullptr);
    EXPECT_EQ(MessageBoxText(outcome), japanese.Text(TextId::kRemoved));
    ClickBoxButton(outcome, IDOK);
    EXPECT_EQ(removal.WaitForExit(), 0u);

    EXPECT_FALSE(test::FolderExists(installDir));
    EXPECT_FALSE(test::FolderExists(ProgramsFolder() + "\\OXU"));
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kUninstallKey));
}

}  // namespace
}  // namespace oxu::e2e
