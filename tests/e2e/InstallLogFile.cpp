/*
 * Reads a log in binary mode, so the byte-order mark and each "\r" reach the checks.
 */
#include "tests/e2e/InstallLogFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace oxu::e2e {

std::vector<std::string> LogLines(const std::string& path) {
    std::ifstream in(std::filesystem::u8path(path), std::ios::binary);
    std::vector<std::string> lines;
    char mark[3] = {};
    // If the file is missing or shorter than three bytes, this fails and no lines follow.
    EXPECT_TRUE(in.read(mark, 3) && std::string(mark, 3) == "\xEF\xBB\xBF") << path;
    for (std::string line; std::getline(in, line);) {
        EXPECT_EQ(line.back(), '\r') << line;
        line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

}  // namespace oxu::e2e
