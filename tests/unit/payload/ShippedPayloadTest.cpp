// The stand-in for the shipped payload, as the build makes it, extracted into
// an in-memory folder.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "payload/PayloadCheck.h"
#include "platform/memory/MemoryFileSystem.h"
#include "tests/unit/payload/ExtractionRecorder.h"
#include "tools/PayloadFolder.h"

namespace oxu {
namespace {

// The last member is the number of progress reports expected for the file, not a size.
struct ShippedFile {
    const char* name;
    std::int32_t size;
    std::size_t reports;
};

const ShippedFile kShipped[] = {
    {"OXU.exe", 961024, 6},      {"OXU_Edit.exe", 323584, 4}, {"OXU.wri", 403456, 2},     {"resource.dll", 7447040, 51},
    {"midi1.mid", 15302, 2},     {"template.bmp", 308278, 2}, {"Oil.oxu", 8196, 2},       {"Oil.bmp", 308280, 2},
    {"Level1.oxu", 8196, 2},     {"City.oxu", 8196, 2},       {"City.bmp", 308278, 2},    {"station.bmp", 308278, 2},
    {"station.oxu", 8335, 2},    {"UninstOXU.exe", 56832, 2},
};
// The sum of the fourteen sizes in the table, so it must change with them.
constexpr std::int32_t kTotal = 10473275;

// A file that cannot be opened reads as empty and then fails the comparison, since no shipped file
// has size 0.
std::vector<std::uint8_t> ProductFile(const std::string& name) {
    std::ifstream in(std::string(OXU_PRODUCT_FOLDER) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ShippedPayload, ExtractsEveryFileWithTheShippedReports) {
    tools::PayloadFolderResources resources(OXU_PAYLOAD_FOLDER);
    MemoryFileSystem fileSystem;
    fileSystem.AddDrive('C');
    fileSystem.MakeFolders("C:\\Program Files\\OXU");
    TDeZLIB engine(resources, fileSystem);
    engine.SetExtractDir("C:\\Program Files\\OXU");
    ExtractionRecorder recorder;
    recorder.Attach(engine);
    int fileExistsCalls = 0;
    // The target folder starts empty, so this handler must never be called.
    engine.OnFileExists = [&](TDeZLIB&, const std::string&, bool&) { ++fileExistsCalls; };

    ASSERT_TRUE(engine.Extract().ok());

    EXPECT_FALSE(engine.Busy());
    EXPECT_EQ(fileExistsCalls, 0);
    EXPECT_EQ(recorder.nextFiles.size(), 14u);
    // The sum of the table's report counts: 6 + 4 + 2 + 51 and ten times 2.
    EXPECT_EQ(recorder.reports.size(), 83u);
    // Sizes of the files already finished. The loop follows the table, whose order must therefore
    // be the payload's own.
    std::int32_t done = 0;
    for (const auto& file : kShipped) {
        const auto contents = fileSystem.ReadFile(std::string("C:\\Program Files\\OXU\\") + file.name);
        ASSERT_TRUE(contents) << file.name;
        EXPECT_EQ(contents->size(), static_cast<std::size_t>(file.size)) << file.name;
        EXPECT_TRUE(*contents == ProductFile(file.name)) << file.name;

        const auto reports = recorder.ReportsFor(file.name);
        ASSERT_EQ(reports.size(), file.reports) << file.name;
        for (std::size_t i = 0; i < reports.size(); ++i) {
            EXPECT_EQ(reports[i].fileSize, file.size);
            EXPECT_EQ(reports[i].total, kTotal);
            EXPECT_EQ(reports[i].totalDone, done + reports[i].fileDone);
            // No report shows a file as complete. The first two stand at 0 and later ones rise, so
            // a file with two reports shows no progress of its own.
            EXPECT_LT(reports[i].fileDone, file.size);
            if (i < 2) EXPECT_EQ(reports[i].fileDone, 0) << file.name;
            else EXPECT_GT(reports[i].fileDone, reports[i - 1].fileDone) << file.name;
        }
        done += file.size;
    }
    // The count asserted in the loop guarantees that index 1 exists. By then the total stands at
    // 961024, the size of OXU.exe, the one file before it.
    EXPECT_EQ(recorder.ReportsFor("OXU_Edit.exe")[1], (Report{"OXU_Edit.exe", 0, 323584, 961024, kTotal}));
    EXPECT_EQ(recorder.reports.back(), (Report{"UninstOXU.exe", 0, 56832, kTotal - 56832, kTotal}));
    // The last report stopped at 10416443, so the full total shows only in the engine's own count
    // after the run.
    EXPECT_EQ(engine.BytesDone(), kTotal);
    EXPECT_EQ(engine.FileName(), "UninstOXU.exe");
    // A file left open by the extraction would show here.
    EXPECT_EQ(fileSystem.OpenFileCount(), 0u);
}

TEST(ShippedPayload, PassesTheCheckOfTheWholePayload) {
    // The same payload that the engine unpacks above must also pass the check made beforehand, or
    // a sound payload would be turned away.
    tools::PayloadFolderResources resources(OXU_PAYLOAD_FOLDER);
    EXPECT_EQ(FindDamage(resources, 0, 25000), std::nullopt);
}

}  // namespace
}  // namespace oxu
