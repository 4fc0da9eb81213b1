/*
 * Checks the resource reader and the unpacking engine on the payload that this test program
 * carries in its own image. The resource tests cover strings, lookups and where the bytes lie; the
 * extraction test then gives the same kind of reader and a real file system to the engine, which
 * writes into a temporary folder. Each unpacked file is compared with the product file on the
 * build machine. The build must therefore supply the resources, the two path macros and a Wine
 * drive Z: together.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "payload/DeZLIB.h"
#include "payload/PayloadCheck.h"
#include "platform/win32/Win32Api.h"
#include "platform/win32/Win32FileSystem.h"
#include "platform/win32/Win32Resources.h"

namespace oxu {
namespace {

const char* const kNames[] = {"OXU.exe",    "OXU_Edit.exe", "OXU.wri",       "resource.dll", "midi1.mid",
                              "template.bmp", "Oil.oxu",    "Oil.bmp",       "Level1.oxu",   "City.oxu",
                              "City.bmp",   "station.bmp",  "station.oxu",   "UninstOXU.exe"};

// Binary mode matters: text mode on Windows would turn CR LF into LF and stop at a Ctrl-Z byte. A
// file that does not open fails the test but still returns an empty vector.
std::vector<std::uint8_t> ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The files the payload was built from lie in the build tree, which Wine shows
// as drive Z:: the generator's, and the uninstaller the build filled in.
std::filesystem::path ProductFile(const std::string& name) {
    // With a product folder /b/out, Oil.bmp becomes Z:/b/out/Oil.bmp and, after the loop,
    // Z:\b\out\Oil.bmp. The uninstaller's macro is already the path of the file itself.
    std::string path = std::string("Z:") + (name == "UninstOXU.exe" ? OXU_PAYLOAD_UNINSTALLER
                                                                    : std::string(OXU_PRODUCT_FOLDER) + "/" + name);
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

std::string Repeated(const std::string& text, int times) {
    std::string repeated;
    for (int i = 0; i < times; ++i) repeated += text;
    return repeated;
}

// The texts of TestStrings.rc.in as the 500-unit buffer gives them, in UTF-8.
TEST(Win32Resources, ReadsStringsAsUtf8ThroughTheFiveHundredUnitBuffer) {
    // The buffer holds 499 UTF-16 units and a terminator, so 499 times é comes back whole although
    // it takes 998 bytes in UTF-8. The id 25000 + 65536 has 25000 as its low 16 bits and must find
    // nothing rather than wrap round to it.
    Win32Resources resources;
    const struct {
        int id;
        std::string text;
    } cases[] = {
        {100, Repeated("0123456789", 50).substr(0, 499)},
        {101, "x"},
        {102, ""},
        {103, "Öl ŁÓDŹ 日本 🎮"},
        {104, Repeated("é", 499)},
        {105, Repeated("x", 498)},  // the buffer cuts a pair of surrogates: it goes whole
        {25001, "961024;OXU.exe"},
        {25000 + 65536, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(resources.LoadString(0, c.id), c.text) << c.id;
        EXPECT_EQ(AsLoadStringReadsIt(c.text), c.text) << c.id << ": read again, it stays as it is";
    }
}

// Type names match in either case. An id counts only under its own type: 200 is found under OTHER,
// not under ZLIB. As with strings, an id above 16 bits must not wrap.
TEST(Win32Resources, FindsResourcesByTypeNameAndIdentifier) {
    Win32Resources resources;
    const auto other = resources.LoadResource(0, "OTHER", 200);
    ASSERT_TRUE(other);
    EXPECT_EQ(std::vector<std::uint8_t>(other->begin(), other->end()), (std::vector<std::uint8_t>{'a', 'b'}));
    EXPECT_EQ(resources.LoadResource(0, "zlib", 25013)->size(), 973u);
    EXPECT_FALSE(resources.LoadResource(0, "ZLIB", 200));
    EXPECT_FALSE(resources.LoadResource(0, "ZLIB", 25015));
    EXPECT_FALSE(resources.LoadResource(0, "ZLIB", 25001 + 65536));
}

// The engine inflates from the module's own image: no copy of a stream is made.
TEST(Win32Resources, GivesTheBytesWhereTheyLieInTheImage) {
    Win32Resources resources;
    const auto stream = resources.LoadResource(0, "ZLIB", 25004);
    ASSERT_TRUE(stream);
    // A module's handle is its base address, so memory allocated at that base and typed MEM_IMAGE
    // belongs to the mapped program; a heap copy would fail both checks.
    MEMORY_BASIC_INFORMATION region{};
    ASSERT_NE(::VirtualQuery(stream->data(), &region, sizeof region), 0u);
    EXPECT_EQ(region.AllocationBase, ::GetModuleHandleW(nullptr));
    EXPECT_EQ(region.Type, static_cast<DWORD>(MEM_IMAGE));
}

TEST(PayloadExtraction, UnpacksTheCarriedPayloadIntoARealFolder) {
    // Emptied first, so that files from an earlier run cannot pass for freshly unpacked ones.
    const auto folder = std::filesystem::temp_directory_path() / "oxu-payload-test";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);

    // Declared before the engine that is built on them, so they are destroyed after it.
    Win32Resources resources;
    Win32FileSystem fileSystem;
    TDeZLIB engine(resources, fileSystem);
    engine.SetExtractDir(folder.string());
    int reports = 0;
    engine.OnDeZLibProgress = [&](TDeZLIB&, const std::string&, std::int32_t, std::int32_t, std::int32_t,
                                  std::int32_t) { ++reports; };

    ASSERT_TRUE(engine.Extract().ok());

    EXPECT_EQ(FindDamage(resources, 0, 25000), std::nullopt);
    EXPECT_FALSE(engine.Busy());
    // An exact count: a change in how often the engine reports shows here even if every file comes
    // out right.
    EXPECT_EQ(reports, 83);
    // Compared inside EXPECT_TRUE so that a mismatch prints the file's name and not its bytes.
    for (const char* name : kNames) EXPECT_TRUE(ReadAll(folder / name) == ReadAll(ProductFile(name))) << name;
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace oxu
