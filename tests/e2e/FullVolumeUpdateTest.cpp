// The wizard's update on a real small drive: the user answers "No" to
// "Cancel installation?" and the disk fills during the unpacking. The error
// report shows, and the older version stays as it was, file for file.
#include <gtest/gtest.h>

#include <iterator>
#include <map>

#include "platform/win32/Boundary.h"
#include "platform/win32/UniqueHandle.h"
#include "tests/e2e/E2eEnvironment.h"
#include "tests/e2e/InstalledProduct.h"
#include "tests/e2e/WindowDriver.h"
#include "tests/win/system/ScratchFolder.h"

namespace oxu::e2e {
namespace {

constexpr const char* kTitle = "OXU Installer";

using Bytes = std::vector<std::uint8_t>;

// Every file of the folder (ending with "\") and its bytes.
std::map<std::string, Bytes> FilesIn(const std::string& folder) {
    std::map<std::string, Bytes> files;
    for (const std::string& name : test::NamesIn(folder))
        if (test::FileExists(folder + name)) files[name] = FileBytes(folder + name).value_or(Bytes{});
    return files;
}

// Every value of the key, with its type, as the program reads it.
std::map<std::string, std::pair<DWORD, Bytes>> ValuesOf(const std::string& key) {
    std::map<std::string, std::pair<DWORD, Bytes>> values;
    HKEY opened = nullptr;
    if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE, win32::Wide(key).c_str(), 0, KEY_READ | ProgramRegistryView(), &opened) !=
        ERROR_SUCCESS)
        return values;
    const win32::UniqueKey held(opened);
    for (DWORD i = 0;; ++i) {
        wchar_t name[256];
        DWORD nameSize = std::size(name), type = 0, size = 4096;
        Bytes data(size);
        if (::RegEnumValueW(opened, i, name, &nameSize, nullptr, &type, data.data(), &size) != ERROR_SUCCESS) break;
        data.resize(size);
        values[win32::Utf8(std::wstring_view(name, nameSize))] = {type, data};
    }
    return values;
}

// The entry, the document type and the shortcuts, as they are now.
struct Registration {
    std::map<std::string, std::pair<DWORD, Bytes>> entry, extension, type, openCommand;
    std::map<std::string, Bytes> links;
    bool operator==(const Registration&) const = default;
};
Registration RegistrationNow(const std::string& linkDir) {
    return {ValuesOf(kUninstallKey), ValuesOf(kExtensionKey), ValuesOf(kTypeKey), ValuesOf(kTypeOpenCommandKey),
            FilesIn(linkDir)};
}

bool OnLinkPage(HWND window) { return FindControlOfClass(window, "ComboBox").has_value(); }

// "Install" with the proposal, answered "No" to the free-space question.
void InstallAnsweringNo(const ProgramUnderTest& setup, HWND window) {
    Click(FindControl(window, "Button", "Install")->window);
    HWND question = setup.WaitForMessageBox("Error: not enough disk space", kInstallTimeout);
    ASSERT_NE(question, nullptr);
    Click(FindControl(question, "Button", "&No")->window);
}

TEST(FullVolumeUpdate, DiskFullMidWayShowsTheErrorAndLeavesTheOlderVersionAsItWas) {
    const char* drive = std::getenv("OXU_E2E_SMALL_DRIVE");
    if (!drive || ::GetDriveTypeW(win32::Wide(std::string(drive) + "\\").c_str()) <= DRIVE_NO_ROOT_DIR)
        GTEST_SKIP() << "no small drive: the runner maps one only where it may mount a tmpfs (as root)";
    if (OlderSetupExe().empty()) GTEST_SKIP() << "the runner names no older version (OXU_OLDER_SETUP)";
    const std::string installDir = std::string(drive) + "\\OXU\\";
    const std::string linkDir = ProgramsFolder() + "\\OXU\\";
    test::RemoveTree(installDir);
    test::RemoveTree(linkDir);
    ::RegDeleteKeyExW(HKEY_LOCAL_MACHINE, win32::Wide(kUninstallKey).c_str(), ProgramRegistryView(), 0);

    // The older version fits the drive, with too little room for the question not to come.
    {
        ProgramUnderTest older(OlderSetupExe(), "/D=" + installDir);
        HWND window = older.WaitForWindow(kTitle);
        ASSERT_NE(window, nullptr);
        InstallAnsweringNo(older, window);
        ASSERT_TRUE(WaitUntil([&] { return OnLinkPage(window); }, kInstallTimeout));
        Click(FindControl(window, "Button", "OK")->window);
        ASSERT_TRUE(WaitUntil([&] { return FindControl(window, "Static", "OXU Installation finished").has_value(); }));
        Click(FindControl(window, "Button", "Exit")->window);
        EXPECT_EQ(older.WaitForExit(), 0u);
    }
    const auto olderFiles = FilesIn(installDir);
    std::map<std::string, Bytes> olderPayload;
    for (auto& file : PayloadOf(OlderSetupExe())) olderPayload[file.name] = std::move(file.bytes);
    ASSERT_TRUE(olderFiles == olderPayload) << "the older version is not installed whole";
    const Registration registered = RegistrationNow(linkDir);
    ASSERT_EQ(registered.links.size(), 4u);

    ProgramUnderTest setup(SetupExe());
    HWND window = setup.WaitForWindow(kTitle);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(WindowText(FindControlOfClass(window, "Edit")->window), installDir);
    InstallAnsweringNo(setup, window);
    HWND report = setup.WaitForMessageBox(kTitle, kInstallTimeout);
    ASSERT_NE(report, nullptr) << "no error report";
    EXPECT_EQ(MessageBoxText(report), "Stream write error");
    EXPECT_TRUE(SaveScreenshot(report, "error-disk-full"));
    Click(FindControl(report, "Button", "OK")->window);
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(report); }));

    // The unpacking page stays, without a button; the older version is as it was.
    EXPECT_TRUE(FindControl(window, "Static", installDir));
    EXPECT_FALSE(FindControlOfClass(window, "Button"));
    EXPECT_FALSE(OnLinkPage(window));
    const auto filesAfter = FilesIn(installDir);
    for (const auto& [name, bytes] : filesAfter)
        EXPECT_TRUE(olderFiles.contains(name)) << "left in the folder: " << name << " (" << bytes.size() << " bytes)";
    EXPECT_TRUE(filesAfter == olderFiles) << "an older file changed";
    EXPECT_TRUE(RegistrationNow(linkDir) == registered) << "the entry or a shortcut changed";
    ASSERT_TRUE(ClickCloseBox(window));
    EXPECT_EQ(setup.WaitForExit(), 0u);

    test::RemoveTree(installDir);
    test::RemoveTree(linkDir);
    ::RegDeleteKeyExW(HKEY_LOCAL_MACHINE, win32::Wide(kUninstallKey).c_str(), ProgramRegistryView(), 0);
}

}  // namespace
}  // namespace oxu::e2e
