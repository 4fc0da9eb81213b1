// A setup program damaged on its way to the user: a copy of the shipped file
// with one bit of its last stream flipped where the deflate data stays
// well-formed beyond the file's size, so that only reading on to the stream's
// end and its check value, or the stream's checksum, tells; with its last
// file's name turned, at the same length, into one that climbs out of the
// install folder; or with its checksums damaged. Neither the wizard nor the
// unattended install may change anything with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/win32/Boundary.h"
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

std::wstring ResourceString(HMODULE module, int id) {
    wchar_t text[500] = {};
    ::LoadStringW(module, static_cast<UINT>(id), text, 500);
    return text;
}

std::vector<std::uint8_t> ResourceBytes(HMODULE module, const wchar_t* type, int id) {
    HRSRC found = ::FindResourceW(module, MAKEINTRESOURCEW(id), type);
    EXPECT_NE(found, nullptr) << id;
    if (!found) return {};
    const auto* data = static_cast<const std::uint8_t*>(::LockResource(::LoadResource(module, found)));
    return {data, data + ::SizeofResource(module, found)};
}

std::vector<std::uint8_t> Utf16Bytes(const std::wstring& text) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    return {bytes, bytes + text.size() * sizeof(wchar_t)};
}

enum class Damage { kLastStream, kLastName, kChecksums };

struct DamagedCopy {
    std::string path;
    std::string named;  // what the message names: the damaged file, or the setup program
};

// Replaces the first place in the file that holds `sound` with `damaged`, of the same length.
void Replace(std::vector<std::uint8_t>& file, const std::vector<std::uint8_t>& sound,
             const std::vector<std::uint8_t>& damaged) {
    ASSERT_EQ(sound.size(), damaged.size());
    const auto at = std::search(file.begin(), file.end(), sound.begin(), sound.end());
    ASSERT_NE(at, file.end()) << "not in the file as it is";
    std::copy(damaged.begin(), damaged.end(), at);
}

// Writes the copy into the folder.
DamagedCopy MakeDamagedCopy(const std::string& folder, Damage damage) {
    const std::string shipped = SetupExe();
    HMODULE module = ::LoadLibraryExW(win32::Wide(shipped).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    EXPECT_NE(module, nullptr);
    const std::wstring header = ResourceString(module, kStartId);
    const int lastId = kStartId + std::wcstol(header.c_str() + header.find(L';') + 1, nullptr, 10);
    const std::wstring entry = ResourceString(module, lastId);
    const std::wstring lastName = entry.substr(entry.find(L';') + 1);
    const std::vector<std::uint8_t> stream = ResourceBytes(module, L"ZLIB", lastId);
    const std::vector<std::uint8_t> checksums = ResourceBytes(module, L"CRC32", kStartId);
    ::FreeLibrary(module);

    auto bytes = FileBytes(shipped);
    DamagedCopy copy{folder + "\\oxu-setup.exe", "oxu-setup.exe"};
    switch (damage) {
        case Damage::kLastStream: {
            auto damaged = stream;
            const auto flip = test::FlipUnseenWithinItsSize(stream, std::wcstoul(entry.c_str(), nullptr, 10));
            EXPECT_TRUE(flip);
            if (flip) damaged[flip->at] ^= flip->mask;
            Replace(bytes, stream, damaged);
            copy.named = win32::Utf8(lastName);
            break;
        }
        case Damage::kLastName: {
            std::wstring damaged = entry;
            damaged.replace(entry.find(L';') + 1, 3, L"..\\");
            Replace(bytes, Utf16Bytes(entry), Utf16Bytes(damaged));
            break;
        }
        case Damage::kChecksums: {
            auto damaged = checksums;
            damaged.front() ^= 0x01;
            Replace(bytes, checksums, damaged);
            break;
        }
    }
    std::ofstream(copy.path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                     static_cast<std::streamsize>(bytes.size()));
    return copy;
}

std::string DamagedMessage(const DamagedCopy& copy) {
    return "The setup program is damaged (\"" + copy.named + "\" cannot be unpacked). Download it again.";
}

// What an installation into kTarget would add or change elsewhere; earlier
// tests of the same run may have installed, so it is compared, not required absent.
struct Traces {
    bool linkFolder;
    std::optional<std::string> uninstallString, documentType, openCommand;
};

Traces ReadTraces() {
    return {test::FolderExists(ProgramsFolder() + "\\OXU"), RegString(HKEY_LOCAL_MACHINE, kUninstallKey, "UninstallString"),
            RegString(HKEY_LOCAL_MACHINE, kExtensionKey, ""), RegString(HKEY_LOCAL_MACHINE, kTypeOpenCommandKey, "")};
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
    for (const Damage damage : {Damage::kLastStream, Damage::kLastName, Damage::kChecksums}) {
        SCOPED_TRACE(static_cast<int>(damage));
        test::ScratchFolder download("C:\\oxu-e2e-damaged-download");
        const DamagedCopy copy = MakeDamagedCopy(download.Path(), damage);
        test::RemoveTree(kTarget);
        const Traces before = ReadTraces();
        const std::string log = download.Path() + "\\setup.log";

        // A message box would stop the silent run: it must end by itself.
        ProgramUnderTest setup(copy.path, "/S /LOG=" + log + " /D=" + kTarget + "\\OXU");
        EXPECT_EQ(setup.WaitForExit(kInstallTimeout), 3u);

        ExpectNothingInstalled(before);
        EXPECT_EQ(LogLines(log),
                  (std::vector<std::string>{"Start: unattended install into " + std::string(kTarget) + "\\OXU",
                                            "Error: " + DamagedMessage(copy), "Result: 3 (error while unpacking)"}));
    }
}

TEST(DamagedInstaller, WizardSaysSoAndStaysOnItsFirstPage) {
    test::ScratchFolder download("C:\\oxu-e2e-damaged-download");
    const DamagedCopy copy = MakeDamagedCopy(download.Path(), Damage::kLastStream);
    test::RemoveTree(kTarget);
    const Traces before = ReadTraces();
    const std::string typed = std::string(kTarget) + "\\OXU";

    ProgramUnderTest setup(copy.path);
    HWND window = setup.WaitForWindow(kTitle);
    ASSERT_NE(window, nullptr);
    HWND edit = FindControlOfClass(window, "Edit")->window;
    ::SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(win32::Wide(typed).c_str()));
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
