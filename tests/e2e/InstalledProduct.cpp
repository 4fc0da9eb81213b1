/*
 * Reads an installation back and compares it with the setup program's own resources and with fixed
 * expected values. PayloadOf inflates the files stored in a setup program. ExpectPayloadIn
 * compares them with the files on disk through FileBytes, and ExpectRegisteredAndLinked sums their
 * sizes for the uninstall entry. QuietUninstallCommand splits the registered command so that a
 * test can start it. Mismatches are reported as gtest failures, so the Expect functions return
 * nothing and belong inside a running test.
 */
#include "tests/e2e/InstalledProduct.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "platform/Text.h"
#include "platform/win32/Boundary.h"
#include "product/Product.h"
#include "tests/e2e/E2eEnvironment.h"
#include "tests/win/system/ShellLinkReader.h"

namespace oxu::e2e {

namespace {

struct ModuleFree {
    void operator()(HMODULE module) const { ::FreeLibrary(module); }
};

}  // namespace

std::optional<std::vector<std::uint8_t>> FileBytes(const std::string& path) {
    std::ifstream in(std::filesystem::u8path(path), std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::vector<PayloadFile> PayloadOf(const std::string& setupExe) {
    // Mapped as a data file, the setup program is only read for its resources and none of its code
    // runs. The unique_ptr frees the module on every return path.
    std::unique_ptr<std::remove_pointer_t<HMODULE>, ModuleFree> module(
        ::LoadLibraryExW(win32::Wide(setupExe).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
    if (!module) return {};
    // The buffer starts zeroed, so an id without a string yields an empty text. LoadStringA cuts a
    // text longer than 499 characters.
    auto text = [&](int id) {
        char buffer[500] = {};
        ::LoadStringA(module.get(), static_cast<UINT>(id), buffer, sizeof buffer);
        return std::string(buffer);
    };
    // String 25000 carries the number of files after its semicolon: "x;14" gives 14, and the files
    // then have ids 25001 to 25014.
    const std::string header = text(25000);
    const int count = std::stoi(header.substr(header.find(';') + 1));
    std::vector<PayloadFile> files;
    for (int id = 25001; id <= 25000 + count; ++id) {
        const std::string entry = text(id);
        // Each entry reads "size;name". For "1234;OXU.exe", stoul stops at the semicolon and
        // reserves 1234 bytes, and the rest becomes the name.
        PayloadFile file{entry.substr(entry.find(';') + 1), std::vector<std::uint8_t>(std::stoul(entry))};
        HRSRC found = ::FindResourceA(module.get(), MAKEINTRESOURCEA(id), "ZLIB");
        const auto* packed = static_cast<const Bytef*>(::LockResource(::LoadResource(module.get(), found)));
        // uncompress takes the room available in size and fails if the inflated data needs more.
        uLongf size = file.bytes.size();
        EXPECT_EQ(uncompress(file.bytes.data(), &size, packed, ::SizeofResource(module.get(), found)), Z_OK);
        files.push_back(std::move(file));
    }
    return files;
}

QuietUninstall QuietUninstallCommand() {
    const std::string quiet = RegString(HKEY_LOCAL_MACHINE, kUninstallKey, "QuietUninstallString").value_or("");
    const std::size_t programEnd = quiet.find('"', 1);
    if (!quiet.starts_with('"') || programEnd == std::string::npos) return {};
    return {quiet.substr(1, programEnd - 1), quiet.substr(std::min(programEnd + 2, quiet.size()))};
}

void ExpectPayloadIn(const std::string& folder) {
    const auto payload = PayloadOf(SetupExe());
    // Without this count an empty payload would pass, as the loop would compare nothing. An
    // unreadable file compares unequal to its bytes and fails too.
    ASSERT_EQ(payload.size(), 14u);
    for (const auto& file : payload) EXPECT_TRUE(FileBytes(folder + file.name) == file.bytes) << folder + file.name;
}

void ExpectRegisteredAndLinked(const std::string& installDir, const std::string& linkDir) {
    EXPECT_EQ(RegString(HKEY_LOCAL_MACHINE, kExtensionKey, ""), "oxu_file");
    EXPECT_EQ(RegString(HKEY_LOCAL_MACHINE, kTypeKey, ""), "OXU Level");
    EXPECT_EQ(RegString(HKEY_LOCAL_MACHINE, kTypeOpenCommandKey, ""),
              "\"" + installDir + "oxu_edit\" \"%1\"");
    // The same two quoted folders serve the uninstall command and the uninstall shortcut, so the
    // two must agree.
    const std::string uninstallArguments = "\"" + installDir + "\" \"" + linkDir + "\"";
    EXPECT_EQ(RegString(HKEY_LOCAL_MACHINE, kUninstallKey, "DisplayName"), "OXU");
    const std::string uninstallCommand = "\"" + installDir + "uninstoxu.exe\" " + uninstallArguments;
    EXPECT_EQ(RegString(HKEY_LOCAL_MACHINE, kUninstallKey, "UninstallString"), uninstallCommand);
    // What Windows' list of installed programs shows besides.
    EXPECT_EQ(RegString(HKEY_LOCAL_MACHINE, kUninstallKey, "QuietUninstallString"), uninstallCommand + " /S");
    EXPECT_EQ(RegString(HKEY_LOCAL_MACHINE, kUninstallKey, "DisplayIcon"), installDir + "OXU.exe");
    EXPECT_EQ(RegString(HKEY_LOCAL_MACHINE, kUninstallKey, "DisplayVersion"), "1.08.02");
    EXPECT_EQ(RegString(HKEY_LOCAL_MACHINE, kUninstallKey, "InstallLocation"), installDir);
    std::uint64_t payloadBytes = 0;
    for (const auto& file : PayloadOf(SetupExe())) payloadBytes += file.bytes.size();
    // Rounded up to whole kilobytes: 1024 bytes give 1, 1025 give 2.
    EXPECT_EQ(RegDword(HKEY_LOCAL_MACHINE, kUninstallKey, "EstimatedSize"), (payloadBytes + 1023) / 1024);
    EXPECT_EQ(RegDword(HKEY_LOCAL_MACHINE, kUninstallKey, "NoModify"), 1u);
    EXPECT_EQ(RegDword(HKEY_LOCAL_MACHINE, kUninstallKey, "NoRepair"), 1u);
    // The publisher is a build setting, empty unless it is given: then none is written.
    EXPECT_EQ(RegString(HKEY_LOCAL_MACHINE, kUninstallKey, "Publisher"),
              *kPublisher ? std::optional<std::string>(kPublisher) : std::nullopt);

    struct Shortcut {
        const char* link;
        const char* target;
        std::string arguments;
    };
    const Shortcut shortcuts[] = {
        {"OXU.lnk", "oxu.exe", ""},
        {"OXU Readme.lnk", "oxu.wri", ""},
        {"OXU Leveleditor.lnk", "oxu_edit.exe", ""},
        {"Uninstall OXU.lnk", "uninstoxu.exe", uninstallArguments},
    };
    for (const auto& s : shortcuts) {
        const auto link = test::ReadShellLink(linkDir + s.link);
        // Returns before the link is dereferenced, so a missing shortcut also ends the checks of
        // those after it.
        ASSERT_TRUE(link) << s.link;
        EXPECT_TRUE(SameTextIgnoringCase(link->target, installDir + s.target)) << link->target;
        EXPECT_EQ(link->workingFolder, installDir) << s.link;
        EXPECT_EQ(link->arguments, s.arguments) << s.link;
    }
}

}  // namespace oxu::e2e
