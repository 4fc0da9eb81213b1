// The uninstaller that the wizard installed, started as Windows starts it from
// the list of installed programs: its question answered in the real window,
// then the machine read back.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/Text.h"
#include "platform/win32/Boundary.h"
#include "tests/e2e/E2eEnvironment.h"
#include "tests/e2e/InstalledProduct.h"
#include "tests/e2e/WindowDriver.h"
#include "tests/win/system/ScratchFolder.h"

#include <tlhelp32.h>  // after <windows.h>, which it needs

namespace oxu::e2e {
namespace {

constexpr const char* kSetupTitle = "OXU Installer";
constexpr const char* kCaption = "OXU Uninstaller";
constexpr const char* kLinks[] = {"OXU.lnk", "OXU Readme.lnk", "OXU Leveleditor.lnk", "Uninstall OXU.lnk"};
constexpr const char* kPayload[] = {"OXU.exe",   "OXU_Edit.exe", "OXU.wri",    "resource.dll", "midi1.mid",
                                    "template.bmp", "Oil.oxu",   "Oil.bmp",    "Level1.oxu",   "City.oxu",
                                    "City.bmp",  "station.bmp",  "station.oxu", "UninstOXU.exe"};

// Processes of the uninstaller, the original or its copy in the temporary folder, looked up by image name.
int UninstallerProcesses() {
    win32::UniqueFile snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    int count = 0;
    for (bool more = ::Process32FirstW(snapshot.get(), &entry); more; more = ::Process32NextW(snapshot.get(), &entry)) {
        const std::string image = win32::Utf8(entry.szExeFile);
        count += SameTextIgnoringCase(image, "uninstoxu.exe") || SameTextIgnoringCase(image, "OXU-uninstall.exe");
    }
    return count;
}

std::string ImageOf(DWORD processId) {
    win32::UniqueKernelObject process(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
    wchar_t path[MAX_PATH] = {};
    DWORD length = MAX_PATH;
    return process && ::QueryFullProcessImageNameW(process.get(), 0, path, &length) ? win32::Utf8(path) : "";
}

std::vector<std::string> EntriesOf(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW entry;
    win32::UniqueFind find(::FindFirstFileW(win32::Wide(folder + "\\*").c_str(), &entry));
    for (bool more = bool(find); more; more = ::FindNextFileW(find.get(), &entry)) {
        const std::string name = win32::Utf8(entry.cFileName);
        if (name != "." && name != "..") names.push_back(name);
    }
    return names;
}

// Where the uninstaller, which runs elevated, makes its copy's private folder: %SystemRoot%\Temp.
std::string SystemTempFolder() {
    wchar_t windows[MAX_PATH + 1] = {};
    ::GetSystemWindowsDirectoryW(windows, MAX_PATH + 1);
    return win32::Utf8(windows) + "\\Temp\\";
}

// What Windows moves or deletes at the next restart, one path a line (a deletion's empty target included).
std::string PendingRenames() {
    std::wstring text(65536, L'\0');
    DWORD size = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    if (::RegGetValueW(HKEY_LOCAL_MACHINE, L"SYSTEM\\CurrentControlSet\\Control\\Session Manager",
                       L"PendingFileRenameOperations", RRF_RT_REG_MULTI_SZ, nullptr, text.data(),
                       &size) != ERROR_SUCCESS)
        return "";
    text.resize(size / sizeof(wchar_t));
    for (wchar_t& c : text) c = c ? c : L'\n';
    return win32::Utf8(text);
}

struct FoundBox {
    HWND window = nullptr;
    DWORD processId = 0;
};

// A message box with the uninstaller's caption, of whichever of its processes shows it.
FoundBox WaitForUninstallerBox() {
    FoundBox box;
    WaitUntil([&] {
        box.window = ::FindWindowA("#32770", kCaption);
        return box.window && ::IsWindowVisible(box.window);
    }, 20s);
    if (box.window) {
        ::GetWindowThreadProcessId(box.window, &box.processId);
        ::Sleep(300);
    }
    return box;
}

void Answer(const FoundBox& box, const char* button) {
    ASSERT_NE(box.window, nullptr);
    Click(FindControl(box.window, "Button", button)->window);
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(box.window); }));
}

std::string MessageOf(const FoundBox& box) {
    for (const auto& control : VisibleControls(box.window))
        if (control.windowClass == "Static" && !control.text.empty()) return control.text;
    return "";
}

// A registered command, started as Windows starts it: the quoted program, a blank, its arguments.
struct Command {
    std::string program;
    std::string arguments;
};
Command SplitCommand(const std::string& command) {
    const auto programEnd = command.find('"', 1);
    return {command.substr(1, programEnd - 1), command.substr(programEnd + 2)};
}

struct Installation {
    std::string installDir;
    std::string linkDir;
    std::string uninstallString;
};

// Through the wizard with its proposals, as most people install.
Installation InstallWithTheWizard() {
    Installation installed;
    ProgramUnderTest setup(SetupExe());
    HWND window = setup.WaitForWindow(kSetupTitle);
    EXPECT_NE(window, nullptr);
    if (!window) return installed;
    installed.installDir = WindowText(FindControlOfClass(window, "Edit")->window);
    PressKey(window, VK_RETURN);
    EXPECT_TRUE(WaitUntil([&] { return FindControlOfClass(window, "ComboBox").has_value(); }, kInstallTimeout));
    Click(FindControlOfClass(window, "Edit")->window);  // the combo box's own edit field
    PressKey(window, VK_RETURN);
    EXPECT_TRUE(WaitUntil([&] { return FindControl(window, "Static", "OXU Installation finished").has_value(); }));
    PressKey(window, VK_RETURN);
    EXPECT_EQ(setup.WaitForExit(), 0u);

    installed.linkDir = ProgramsFolder() + "\\OXU\\";
    installed.uninstallString = RegString(HKEY_LOCAL_MACHINE, kUninstallKey, "UninstallString").value_or("");
    ExpectPayloadIn(installed.installDir);
    ExpectRegisteredAndLinked(installed.installDir, installed.linkDir);
    return installed;
}

// Nothing of the product is left; the folders are checked by each test.
void ExpectRemoved(const Installation& installed) {
    for (const char* name : kPayload) EXPECT_FALSE(test::FileExists(installed.installDir + name)) << name;
    for (const char* link : kLinks) EXPECT_FALSE(test::FileExists(installed.linkDir + link)) << link;
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kUninstallKey));
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kTypeKey));
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kExtensionKey));
    EXPECT_TRUE(WaitUntil([] { return UninstallerProcesses() == 0; }, 20s)) << "an uninstaller process stays";
}

TEST(UninstallWindow, RemovesTheProductAndKeepsTheUsersFilesWithTheirFolders) {
    const Installation installed = InstallWithTheWizard();
    ASSERT_FALSE(installed.uninstallString.empty());
    std::ofstream(installed.installDir + "my level.oxu") << "the user's own level";
    std::ofstream(installed.linkDir + "My notes.lnk") << "the user's own link";

    const Command command = SplitCommand(installed.uninstallString);
    ProgramUnderTest uninstall(command.program, command.arguments);
    const FoundBox question = WaitForUninstallerBox();
    ASSERT_NE(question.window, nullptr);
    EXPECT_EQ(MessageOf(question), "Remove OXU and all of its components?");
    EXPECT_TRUE(FindControl(question.window, "Button", "&No"));
    EXPECT_TRUE(SaveScreenshot(question.window, "uninstall-question"));
    Answer(question, "&Yes");

    const FoundBox outcome = WaitForUninstallerBox();
    ASSERT_NE(outcome.window, nullptr);
    // The question came from the started program, the outcome from its copy, which did the work.
    EXPECT_EQ(question.processId, uninstall.ProcessId());
    EXPECT_NE(outcome.processId, uninstall.ProcessId());
    EXPECT_EQ(MessageOf(outcome), "OXU was removed, except for these, which stayed:\n\n" + installed.linkDir +
                                      " (not empty)\n" + installed.installDir + " (not empty)\n");
    Answer(outcome, "OK");
    EXPECT_EQ(uninstall.WaitForExit(), 1u);

    ExpectRemoved(installed);
    EXPECT_TRUE(test::FileExists(installed.installDir + "my level.oxu"));
    EXPECT_TRUE(test::FileExists(installed.linkDir + "My notes.lnk"));
    test::RemoveTree(installed.installDir);
    test::RemoveTree(installed.linkDir);
}

TEST(UninstallWindow, RemovesBothFoldersAndASecondRunFindsNothingLeft) {
    const Installation installed = InstallWithTheWizard();
    ASSERT_FALSE(installed.uninstallString.empty());
    test::ScratchFolder kept("C:\\oxu-e2e-uninstaller");
    const std::string copy = kept.Path() + "\\uninstoxu.exe";
    ASSERT_TRUE(::CopyFileA((installed.installDir + "uninstoxu.exe").c_str(), copy.c_str(), FALSE));

    const Command command = SplitCommand(installed.uninstallString);
    ProgramUnderTest uninstall(command.program, command.arguments);
    Answer(WaitForUninstallerBox(), "&Yes");
    const FoundBox outcome = WaitForUninstallerBox();
    EXPECT_EQ(MessageOf(outcome), "OXU was removed.");
    // Told while the first process still waits for it: so the install folder is already gone.
    EXPECT_FALSE(uninstall.WaitForExit(0ms).has_value());
    EXPECT_FALSE(test::FolderExists(installed.installDir));

    // The copy runs from a folder of its own, fresh and unpredictably named, that holds no DLL, where
    // ordinary users cannot change entries; the first process holds it until the verdict comes.
    const std::string image = ImageOf(outcome.processId);
    const std::string privateFolder = image.substr(0, image.rfind('\\'));
    const std::string name = privateFolder.substr(privateFolder.rfind('\\') + 1);
    EXPECT_TRUE(SameTextIgnoringCase(privateFolder, SystemTempFolder() + name)) << image;
    EXPECT_FALSE(::MoveFileW(win32::Wide(privateFolder).c_str(), win32::Wide(privateFolder + "-moved").c_str()));
    EXPECT_EQ(name.size(), 36u) << name;
    EXPECT_TRUE(UpperCase(name).starts_with("OXU-")) << name;
    for (const std::string& entry : EntriesOf(privateFolder))
        EXPECT_TRUE(SameTextIgnoringCase(entry, "OXU-uninstall.exe") || SameTextIgnoringCase(entry, "uninstoxu.exe"))
            << entry;

    Answer(outcome, "OK");
    EXPECT_EQ(uninstall.WaitForExit(), 0u);
    ExpectRemoved(installed);
    EXPECT_FALSE(test::FolderExists(installed.linkDir));
    // The first process's file went after it ended; the copy and its folder go at the next restart.
    EXPECT_EQ(EntriesOf(privateFolder), std::vector<std::string>{"OXU-uninstall.exe"});
    const std::string pending = UpperCase(PendingRenames());
    EXPECT_NE(pending.find(UpperCase(image)), std::string::npos) << pending;
    EXPECT_NE(pending.find(UpperCase(privateFolder) + "\n"), std::string::npos) << pending;
    test::RemoveTree(privateFolder);

    // The same command again, from a copy kept elsewhere: nothing is asked, and nothing changes.
    ProgramUnderTest again(copy, command.arguments);
    const FoundBox nothingLeft = WaitForUninstallerBox();
    EXPECT_EQ(MessageOf(nothingLeft), "There are no OXU files in this folder, so nothing is left to remove:\n\n" +
                                          installed.installDir);
    Answer(nothingLeft, "OK");
    EXPECT_EQ(again.WaitForExit(), 2u);
    EXPECT_TRUE(test::FileExists(copy));
}

TEST(UninstallWindow, SilentRemovesEverythingWithoutAWindow) {
    const Installation installed = InstallWithTheWizard();
    ASSERT_FALSE(installed.uninstallString.empty());

    ProgramUnderTest uninstall(installed.installDir + "uninstoxu.exe",
                               "\"" + installed.installDir + "\" \"" + installed.linkDir + "\" /S");
    bool windowShown = false;
    WaitUntil([&] {
        windowShown = windowShown || ::FindWindowA("#32770", kCaption) != nullptr;
        return uninstall.WaitForExit(0ms).has_value();
    }, 30s);
    EXPECT_EQ(uninstall.WaitForExit(), 0u);
    EXPECT_FALSE(windowShown);
    ExpectRemoved(installed);
    EXPECT_FALSE(test::FolderExists(installed.installDir));
    EXPECT_FALSE(test::FolderExists(installed.linkDir));
}

// What the exit code of /S claims must have happened when the first process ends with it.
TEST(UninstallWindow, SilentTellsWhatStayedAndTakesNoTypedHandover) {
    const std::string installDir = "C:\\oxu-e2e-held\\OXU\\";
    test::ScratchFolder scratch("C:\\oxu-e2e-held");
    ProgramUnderTest setup(SetupExe(), "/S /D=" + installDir);
    ASSERT_EQ(setup.WaitForExit(kInstallTimeout), 0u);
    const std::string uninstaller = installDir + "uninstoxu.exe";
    const std::string folders = "\"" + installDir + "\" \"" + ProgramsFolder() + "\\OXU\\\"";

    // The copy's switch typed by hand: a bad command line, and nothing is removed.
    ProgramUnderTest typed(uninstaller, folders + " /S /handover:4:8");
    EXPECT_EQ(typed.WaitForExit(30s), 2u);
    ExpectPayloadIn(installDir);

    // A handle on the install folder, as a command prompt's current folder holds it: the folder stays, and the
    // exit code says so.
    win32::UniqueFile held(::CreateFileA(installDir.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    ASSERT_TRUE(held);
    ProgramUnderTest uninstall(uninstaller, folders + " /S");
    EXPECT_EQ(uninstall.WaitForExit(30s), 1u);
    EXPECT_TRUE(WaitUntil([] { return UninstallerProcesses() == 0; }, 20s)) << "an uninstaller process stays";
    EXPECT_TRUE(test::FolderExists(installDir));
    EXPECT_TRUE(EntriesOf(installDir).empty());
}

// A REG_SZ value written in the program's registry view, as the installer writes it.
void PutString(HKEY root, const std::string& key, const char* name, const std::string& text) {
    HKEY opened = nullptr;
    ASSERT_EQ(::RegOpenKeyExW(root, win32::Wide(key).c_str(), 0, KEY_SET_VALUE | ProgramRegistryView(), &opened),
              ERROR_SUCCESS)
        << key;
    win32::UniqueKey owner(opened);
    const std::wstring wide = win32::Wide(text);
    ::RegSetValueExW(opened, win32::Wide(name).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(wide.c_str()),
                     static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t)));
}

bool PathExists(const std::string& path) {
    return ::GetFileAttributesW(win32::Wide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// An install folder and a link folder named with letters of no code page, the
// link folder moved there by the test as a wizard's typed name would have put
// it, and the entry with it.
TEST(UninstallWindow, SilentRemovesFromFoldersOfAnyName) {
    const std::string installDir = "C:\\Jeux\\Ωmega\\游戏 OXU\\";
    const std::string linkDir = ProgramsFolder() + "\\Ωmega OXU\\";
    test::ScratchFolder scratch("C:\\Jeux");
    ProgramUnderTest setup(SetupExe(), "/S /D=" + installDir.substr(0, installDir.size() - 1));
    ASSERT_EQ(setup.WaitForExit(kInstallTimeout), 0u);
    ASSERT_TRUE(::MoveFileW(win32::Wide(ProgramsFolder() + "\\OXU").c_str(),
                            win32::Wide(linkDir.substr(0, linkDir.size() - 1)).c_str()));
    const std::string folders = "\"" + installDir + "\" \"" + linkDir + "\"";
    PutString(HKEY_LOCAL_MACHINE, kUninstallKey, "UninstallString", "\"" + installDir + "uninstoxu.exe\" " + folders);

    ProgramUnderTest uninstall(installDir + "uninstoxu.exe", folders + " /S");
    EXPECT_EQ(uninstall.WaitForExit(60s), 0u);
    EXPECT_TRUE(WaitUntil([] { return UninstallerProcesses() == 0; }, 20s)) << "an uninstaller process stays";
    EXPECT_FALSE(PathExists(installDir));
    EXPECT_FALSE(PathExists(linkDir));
    EXPECT_TRUE(PathExists("C:\\Jeux\\Ωmega"));
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kUninstallKey));
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kTypeKey));
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kExtensionKey));
}

}  // namespace
}  // namespace oxu::e2e
