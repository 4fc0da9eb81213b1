#pragma once
#include <string>

namespace oxu {

struct ShellLinkFields {
    std::string target;
    std::string workingDirectory;
    std::string description;
    std::string arguments;
};

class ShellLinks {
public:
    virtual ~ShellLinks() = default;
    // Writes the link file through the shell's link object; true when saved. A link
    // or a file of more than one name standing at the path is not written through.
    // A link path longer than 259 UTF-16 units is not saved. Its bytes are on
    // the disk once saved, so that a power cut cannot leave it empty.
    virtual bool Save(const ShellLinkFields& link, const std::string& linkPath) = 0;
};

}  // namespace oxu
