#include "platform/memory/MemoryShellLinks.h"

#include "platform/Text.h"

namespace oxu {

namespace {
constexpr std::size_t kMaxLinkPathUnits = 259;
}

bool MemoryShellLinks::Save(const ShellLinkFields& link, const std::string& linkPath) {
    if (linkPath.empty() || linkPath.size() > kMaxLinkPathUnits) return false;
    auto file = fileSystem_.CreateFile(linkPath);
    if (!file) return false;
    // What it points to is in its bytes, so that one link told from another shows on the disk.
    const std::string bytes = "LNK " + link.target + " " + link.arguments;
    if (file->Write(bytes.data(), bytes.size()) != bytes.size() || !file->Flush()) return false;
    saved_[UpperCase(linkPath)] = link;
    saveOrder_.push_back(linkPath);
    return true;
}

std::optional<ShellLinkFields> MemoryShellLinks::Saved(const std::string& linkPath) const {
    auto it = saved_.find(UpperCase(linkPath));
    if (it == saved_.end()) return std::nullopt;
    return it->second;
}

}  // namespace oxu
