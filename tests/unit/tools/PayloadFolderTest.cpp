/*
 * Checks that WriteWholeFile takes a path with no folder part and puts the file in the current
 * folder, where the full path finds it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "tools/PayloadFolder.h"

namespace oxu::tools {
namespace {

// As the build runs the tools on a program named without a folder.
TEST(PayloadFolder, ABareFileNameIsWrittenInTheCurrentFolder) {
    const std::filesystem::path folder = 
        std::filesystem::temp_directory_path() / ("oxu-bare-name-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path started = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    const std::vector<std::uint8_t> bytes = {1, 2, 3};
    // EXPECT rather than ASSERT: a throw is recorded and the test goes on to restore the current
    // folder, which the whole process shares.
    EXPECT_NO_THROW(WriteWholeFile("program.exe", bytes));
    std::filesystem::current_path(started);
    EXPECT_EQ(ReadWholeFile((folder / "program.exe").string()), bytes);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace oxu::tools
