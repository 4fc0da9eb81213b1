#include "system/MakePath.h"

namespace oxu {

namespace {

void EnterOrCreate(FileSystem& fileSystem, const std::string& folder) {
    if (fileSystem.SetCurrentDirectory(folder)) return;
    fileSystem.CreateDirectory(folder);
    fileSystem.SetCurrentDirectory(folder);
}

}  // namespace

Expected<Folder> MakePath(FileSystem& fileSystem, const std::string& path) {
    std::string rest = path;
    if (rest.size() >= 2 && rest[1] == ':') {
        // "X:" alone enters the folder that is current on that drive.
        fileSystem.SetCurrentDirectory(rest.substr(0, 2));
        rest.erase(0, 2);
    }
    if (!rest.empty() && rest.front() == '\\') {
        fileSystem.SetCurrentDirectory("\\");
        rest.erase(0, 1);
    }
    while (!rest.empty()) {
        const std::size_t separator = rest.find('\\');
        const std::string component = rest.substr(0, separator);
        rest = separator == std::string::npos ? std::string() : rest.substr(separator + 1);
        if (!component.empty()) EnterOrCreate(fileSystem, component);
    }
    const std::string reached = fileSystem.GetCurrentDirectory();
    // An empty answer would send the files, links and registry entries nowhere.
    if (reached.empty()) return Failure{"Cannot tell which folder \"" + path + "\" leads to"};
    return Folder(reached);
}

}  // namespace oxu
