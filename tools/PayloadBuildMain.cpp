// oxu-payload-build <start-id> <out-folder> <file>...
// Builds the payload folder (see PayloadFolder.h) from the files in manifest order;
// each file's manifest name is its base name.
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "tools/PayloadFolder.h"
#include "tools/PayloadWriter.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: oxu-payload-build <start-id> <out-folder> <file>...\n";
        return 2;
    }
    try {
        oxu::tools::PayloadWriter writer(argv[2], std::stoi(argv[1]));
        for (int i = 3; i < argc; ++i) {
            writer.Add(std::filesystem::path(argv[i]).filename().string(), oxu::tools::ReadWholeFileOrFail(argv[i]));
        }
        writer.Finish();
    } catch (const std::exception& error) {
        std::cerr << "oxu-payload-build: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
