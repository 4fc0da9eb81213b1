// oxu-standin-product <table> <out-folder>
// Writes the stand-in product files named in the table into the folder.
#include <exception>
#include <fstream>
#include <iostream>

#include "tools/PayloadFolder.h"
#include "tools/StandInProduct.h"

namespace {

constexpr std::uint32_t kSlice = 65536;

std::uint32_t Slices(std::uint32_t streamSize) { return (streamSize + kSlice - 1) / kSlice; }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: oxu-standin-product <table> <out-folder>\n";
        return 2;
    }
    try {
        std::ifstream table(argv[1]);
        if (!table) throw std::runtime_error(std::string("cannot read ") + argv[1]);
        for (const auto& file : oxu::tools::ReadShippedFiles(table)) {
            const auto standIn = oxu::tools::MakeStandIn(file);
            // Progress reports count 65536-byte slices: a near miss in the same count still serves.
            if (Slices(standIn.streamSize) != Slices(file.streamSize))
                throw std::runtime_error(file.name + ": no stand-in with the shipped number of stream slices");
            if (standIn.streamSize != file.streamSize)
                std::cerr << "oxu-standin-product: " << file.name << " compresses to " << standIn.streamSize
                          << " bytes, not " << file.streamSize << "\n";
            oxu::tools::WriteWholeFile(std::string(argv[2]) + "/" + file.name, standIn.content);
        }
    } catch (const std::exception& error) {
        std::cerr << "oxu-standin-product: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
