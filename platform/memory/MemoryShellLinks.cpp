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
    static constexpr char kMagic[] = "LNK";
    file->Write(kMagic, sizeof kMagic - 1);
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
