/*
 * Checks on a real disk that OpenForAppend creates a missing file and adds to the end of an
 * existing one. One log file is opened twice in turn, and the two writes must follow each other.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/win32/Win32FileSystem.h"
#include "tests/win/system/ScratchFolder.h"

namespace oxu {
namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(WritableFile& file, const std::string& text) { EXPECT_EQ(file.Write(text.data(), text.size()), text.size()); }

TEST(OpenForAppendWin32, CreatesOrAppendsAndLetsOthersReadMeanwhile) {
    test::ScratchFolder scratch("C:\\oxu-append-test");
    const std::string path = scratch.Path() + "\\setup.log";
    Win32FileSystem fileSystem;
    {
        const auto first = fileSystem.OpenForAppend(path);
        ASSERT_TRUE(first);
        Write(*first, "one\r\n");
        // Read while the first handle is still open: the text must be visible without waiting for
        // the close.
        EXPECT_EQ(ReadAll(path), "one\r\n");
    }
    {
        const auto second = fileSystem.OpenForAppend(path);
        ASSERT_TRUE(second);
        Write(*second, "two\r\n");
    }
    EXPECT_EQ(ReadAll(path), "one\r\ntwo\r\n");
    // Neither a missing parent folder, which is not created, nor a folder's own path gives a file.
    EXPECT_FALSE(fileSystem.OpenForAppend(scratch.Path() + "\\missing\\setup.log"));
    EXPECT_FALSE(fileSystem.OpenForAppend(scratch.Path()));
}

}  // namespace
}  // namespace oxu
