// oxu-payload-build <start-id> <out-folder> <file>...
// Builds the payload folder (see PayloadFolder.h) from the files in manifest order;
// each file's manifest name is its base name, which the installer must take.
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "payload/PayloadNames.h"
#include "tools/PayloadFolder.h"
#include "tools/PayloadWriter.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: oxu-payload-build <start-id> <out-folder> <file>...\n";
        return 2;
    }
    try {
        std::vector<std::string> names;
        for (int i = 3; i < argc; ++i) names.push_back(std::filesystem::path(argv[i]).filename().string());
        if (const auto refused = oxu::FirstRefusedName(names))
            throw std::runtime_error("the installer would refuse the name \"" + *refused + "\"");
        oxu::tools::PayloadFolderSink folder(argv[2]);
        oxu::tools::PayloadWriter writer(folder, std::stoi(argv[1]));
        for (int i = 3; i < argc; ++i) writer.Add(names[static_cast<std::size_t>(i - 3)], oxu::tools::ReadWholeFileOrFail(argv[i]));
        writer.Finish();
        folder.WriteResourceScript();
    } catch (const std::exception& error) {
        std::cerr << "oxu-payload-build: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
