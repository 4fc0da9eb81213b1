// oxu-fill-program [--own-stream] <table> <program> <out-file>
// Brings a built program to the size of its entry in the table (the entry
// named like <out-file>) with filler after the image, which the loader never
// reads, chosen so that the file's level-9 stream has the entry's size too;
// with --own-stream, the stream closest to it that the image allows.
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "tools/PayloadFolder.h"
#include "tools/StandInProduct.h"

int main(int argc, char** argv) {
    const bool ownStream = argc == 5 && std::string(argv[1]) == "--own-stream";
    argv += ownStream;
    argc -= ownStream;
    if (argc != 4) {
        std::cerr << "usage: oxu-fill-program [--own-stream] <table> <program> <out-file>\n";
        return 2;
    }
    try {
        std::ifstream table(argv[1]);
        if (!table) throw std::runtime_error(std::string("cannot read ") + argv[1]);
        const std::vector<std::uint8_t> image = oxu::tools::ReadWholeFileOrFail(argv[2]);
        const std::string name = std::filesystem::path(argv[3]).filename().string();
        for (const auto& file : oxu::tools::ReadShippedFiles(table)) {
            if (file.name != name) continue;
            const auto filled = oxu::tools::MakeStandIn(file, image);
            if (!ownStream && filled.streamSize != file.streamSize)
                throw std::runtime_error(name + " compresses to " + std::to_string(filled.streamSize) +
                                         " bytes at best, not " + std::to_string(file.streamSize));
            oxu::tools::WriteWholeFile(argv[3], filled.content);
            std::cout << "oxu-fill-program: " << name << ": program " << image.size() << " bytes, filled to "
                      << file.size << ", stream " << filled.streamSize << " bytes\n";
            return 0;
        }
        throw std::runtime_error(name + " is not in the table");
    } catch (const std::exception& error) {
        std::cerr << "oxu-fill-program: " << error.what() << "\n";
        return 1;
    }
}
