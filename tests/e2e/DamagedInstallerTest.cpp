// A setup program damaged on its way to the user: a copy of the shipped file
// with one bit of its last stream flipped where the deflate data stays
// well-formed beyond the file's size, so that only reading on to the stream's
// end and its check value tells. Neither the wizard nor the unattended install
// may change anything with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "tests/StreamFlip.h"
#include "tests/e2e/E2eEnvironment.h"
#include "tests/e2e/InstallLogFile.h"
#include "tests/e2e/InstalledProduct.h"
#include "tests/e2e/WindowDriver.h"
#include "tests/win/system/ScratchFolder.h"

namespace oxu::e2e {
namespace {

constexpr int kStartId = 25000;
constexpr const char* kTitle = "OXU Installer";
constexpr const char* kTarget = "C:\\oxu-e2e-damaged-target";

std::vector<std::uint8_t> FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string ResourceString(HMODULE module, int id) {
    char text[500] = {};
    ::LoadStringA(module, static_cast<UINT>(id), text, sizeof text);
    return text;
}

struct DamagedCopy {
    std::string path;
    std::string damagedFile;  // the payload file whose stream was damaged
};

// Writes the copy into the folder.
DamagedCopy MakeDamagedCopy(const std::string& folder) {
    const std::string shipped = SetupExe();
    HMODULE module = ::LoadLibraryExA(shipped.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    EXPECT_NE(module, nullptr);
    const std::string header = ResourceString(module, kStartId);
    const int lastId = kStartId + std::atoi(header.substr(header.find(';') + 1).c_str());
    const std::string entry = ResourceString(module, lastId);
    HRSRC found = ::FindResourceA(module, MAKEINTRESOURCEA(lastId), "ZLIB");
    EXPECT_NE(found, nullptr) << lastId;
    const auto* data = static_cast<const std::uint8_t*>(::LockResource(::LoadResource(module, found)));
    const std::vector<std::uint8_t> stream(data, data + ::SizeofResource(module, found));
    ::FreeLibrary(module);

    auto bytes = FileBytes(shipped);
    const auto at = std::search(bytes.begin(), bytes.end(), stream.begin(), stream.end());
    EXPECT_NE(at, bytes.end()) << "the last stream is not in the file as it is";
    const auto flip = test::FlipUnseenWithinItsSize(stream, std::strtoul(entry.c_str(), nullptr, 10));
    EXPECT_TRUE(flip) << entry;
    if (at != bytes.end() && flip) at[static_cast<std::ptrdiff_t>(flip->at)] ^= flip->mask;

    const DamagedCopy copy{folder + "\\oxu-setup.exe", entry.substr(entry.find(';') + 1)};
    std::ofstream(copy.path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                     static_cast<std::streamsize>(bytes.size()));
    return copy;
}

std::string DamagedMessage(const DamagedCopy& copy) {
    return "The setup program is damaged (\"" + copy.damagedFile + "\" cannot be unpacked). Download it again.";
}

// What an installation into kTarget would add or change elsewhere; earlier
// tests of the same run may have installed, so it is compared, not required absent.
struct Traces {
    bool linkFolder;
    std::optional<std::string> uninstallString, documentType, openCommand;
};

Traces ReadTraces() {
    return {test::FolderExists(ProgramsFolder() + "\\OXU"), RegString(HKEY_LOCAL_MACHINE, kUninstallKey, "UninstallString"),
            RegString(HKEY_CLASSES_ROOT, ".oxu", nullptr), RegString(HKEY_CLASSES_ROOT, "oxu_file\\shell\\open\\command", nullptr)};
}

void ExpectNothingInstalled(const Traces& before) {
    EXPECT_FALSE(test::FolderExists(kTarget));
    const Traces after = ReadTraces();
    EXPECT_EQ(after.linkFolder, before.linkFolder);
    EXPECT_EQ(after.uninstallString, before.uninstallString);
    EXPECT_EQ(after.documentType, before.documentType);
    EXPECT_EQ(after.openCommand, before.openCommand);
}

TEST(DamagedInstaller, UnattendedEndsWithCodeThreeAndChangesNothing) {
    test::ScratchFolder download("C:\\oxu-e2e-damaged-download");
    const DamagedCopy copy = MakeDamagedCopy(download.Path());
    test::RemoveTree(kTarget);
    const Traces before = ReadTraces();
    const std::string log = download.Path() + "\\setup.log";

    // A message box would stop the silent run: it must end by itself.
    ProgramUnderTest setup(copy.path, "/S /LOG=" + log + " /D=" + kTarget + "\\OXU");
    EXPECT_EQ(setup.WaitForExit(kInstallTimeout), 3u);

    ExpectNothingInstalled(before);
    EXPECT_EQ(LogLines(log), (std::vector<std::string>{"Start: unattended install into " + std::string(kTarget) + "\\OXU",
                                                       "Error: " + DamagedMessage(copy),
                                                       "Result: 3 (error while unpacking)"}));
}

TEST(DamagedInstaller, WizardSaysSoAndStaysOnItsFirstPage) {
    test::ScratchFolder download("C:\\oxu-e2e-damaged-download");
    const DamagedCopy copy = MakeDamagedCopy(download.Path());
    test::RemoveTree(kTarget);
    const Traces before = ReadTraces();
    const std::string typed = std::string(kTarget) + "\\OXU";

    ProgramUnderTest setup(copy.path);
    HWND window = setup.WaitForWindow(kTitle);
    ASSERT_NE(window, nullptr);
    HWND edit = FindControlOfClass(window, "Edit")->window;
    ::SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(typed.c_str()));
    Click(FindControl(window, "Button", "Install")->window);

    HWND report = setup.WaitForMessageBox(kTitle, kInstallTimeout);
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(FindControl(report, "Static", DamagedMessage(copy)));
    EXPECT_TRUE(SaveScreenshot(report, "error-damaged-setup"));
    Click(FindControl(report, "Button", "OK")->window);
    ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(report); }));

    EXPECT_TRUE(FindControl(window, "Button", "Install"));
    EXPECT_EQ(WindowText(edit), typed);
    ExpectNothingInstalled(before);
    Click(FindControl(window, "Button", "Exit")->window);
    EXPECT_EQ(setup.WaitForExit(), 0u);
}

}  // namespace
}  // namespace oxu::e2e
