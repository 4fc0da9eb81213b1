#include "system/ShellLink.h"

namespace oxu {

namespace {

// Up to and including the last "\" or ":"; empty for a bare file name.
std::string FolderOf(const std::string& path) {
    const std::size_t cut = path.find_last_of("\\:");
    return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

}  // namespace

bool CreateShellLink(ShellLinks& shellLinks, const std::string& target, const std::string& linkPath,
                     const std::string& description, const std::string& arguments) {
    return shellLinks.Save(ShellLinkFields{target, FolderOf(target), description, arguments}, linkPath);
}

}  // namespace oxu
