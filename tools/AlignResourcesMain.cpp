// oxu-align-resources <program>: puts the program's resources at a page
// boundary of its file (tools/AlignResources.h), in place.
#include <cstdint>
#include <exception>
#include <iostream>
#include <vector>

#include "tools/AlignResources.h"
#include "tools/PayloadFolder.h"

// Returns 2 for a wrong argument count and 1 for any failure in reading, aligning or writing.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: oxu-align-resources <program>\n";
        return 2;
    }
    try {
        // The whole program is held in memory and its path written again only after the alignment
        // succeeds, so a refused program keeps its file as it was.
        std::vector<std::uint8_t> file = oxu::tools::ReadWholeFileOrFail(argv[1]);
        const std::size_t padding = oxu::tools::AlignResourceSection(file);
        oxu::tools::WriteWholeFile(argv[1], file);
        std::cout << "oxu-align-resources: " << argv[1] << ": resources at a page boundary, " << padding
                  << " bytes of padding\n";
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "oxu-align-resources: " << argv[1] << ": " << error.what() << "\n";
        return 1;
    }
}
