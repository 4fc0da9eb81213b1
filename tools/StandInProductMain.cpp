// oxu-standin-product <table> <out-folder> [<name>=<program>...]
// Writes the stand-in product files named in the table into the folder; a
// file named with a built program begins with that program, so that it runs.
#include <exception>
#include <fstream>
#include <iostream>
#include <map>

#include "tools/PayloadFolder.h"
#include "tools/StandInProduct.h"

namespace {

constexpr std::uint32_t kSlice = 65536;

std::uint32_t Slices(std::uint32_t streamSize) { return (streamSize + kSlice - 1) / kSlice; }

// "<name>=<program>" arguments: the program image that each named file begins with.
std::map<std::string, std::vector<std::uint8_t>> ReadPrograms(int argc, char** argv) {
    std::map<std::string, std::vector<std::uint8_t>> programs;
    for (int i = 3; i < argc; ++i) {
        const std::string argument = argv[i];
        const std::size_t cut = argument.find('=');
        if (cut == std::string::npos) throw std::runtime_error("not <name>=<program>: " + argument);
        programs[argument.substr(0, cut)] = oxu::tools::ReadWholeFileOrFail(argument.substr(cut + 1));
    }
    return programs;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: oxu-standin-product <table> <out-folder> [<name>=<program>...]\n";
        return 2;
    }
    try {
        std::ifstream table(argv[1]);
        if (!table) throw std::runtime_error(std::string("cannot read ") + argv[1]);
        auto programs = ReadPrograms(argc, argv);
        for (const auto& file : oxu::tools::ReadShippedFiles(table)) {
            const auto program = programs.find(file.name);
            const auto standIn = program == programs.end() ? oxu::tools::MakeStandIn(file)
                                                           : oxu::tools::MakeStandIn(file, program->second);
            if (program != programs.end()) programs.erase(program);
            // Progress reports count 65536-byte slices: a near miss in the same count still serves.
            if (Slices(standIn.streamSize) != Slices(file.streamSize))
                throw std::runtime_error(file.name + ": no stand-in with the shipped number of stream slices");
            if (standIn.streamSize != file.streamSize)
                std::cerr << "oxu-standin-product: " << file.name << " compresses to " << standIn.streamSize
                          << " bytes, not " << file.streamSize << "\n";
            oxu::tools::WriteWholeFile(std::string(argv[2]) + "/" + file.name, standIn.content);
        }
        if (!programs.empty()) throw std::runtime_error(programs.begin()->first + " is not in the table");
    } catch (const std::exception& error) {
        std::cerr << "oxu-standin-product: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
