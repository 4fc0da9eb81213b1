// oxu-payload-build <start-id> <out-folder> <file>...
// Builds the payload folder (see PayloadFolder.h) from the files in manifest order;
// each file's manifest name is its base name.
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/PayloadWriter.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: oxu-payload-build <start-id> <out-folder> <file>...\n";
        return 2;
    }
    try {
        oxu::tools::PayloadWriter writer(argv[2], std::stoi(argv[1]));
        for (int i = 3; i < argc; ++i) {
            std::ifstream in(argv[i], std::ios::binary);
            if (!in) throw std::runtime_error(std::string("cannot read ") + argv[i]);
            const std::vector<std::uint8_t> content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            writer.Add(std::filesystem::path(argv[i]).filename().string(), content);
        }
        writer.Finish();
    } catch (const std::exception& error) {
        std::cerr << "oxu-payload-build: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
