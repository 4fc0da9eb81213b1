#pragma once
// Shell links in memory: saved into the in-memory file system as a file,
// with their fields kept for read-back.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/ShellLinks.h"
#include "platform/memory/MemoryFileSystem.h"

namespace oxu {

class MemoryShellLinks : public ShellLinks {
public:
    explicit MemoryShellLinks(MemoryFileSystem& fileSystem) : fileSystem_(fileSystem) {}

    bool Save(const ShellLinkFields& link, const std::string& linkPath) override;

    std::optional<ShellLinkFields> Saved(const std::string& linkPath) const;
    std::size_t SavedCount() const { return saved_.size(); }
    const std::vector<std::string>& SaveOrder() const { return saveOrder_; }  // link paths as passed

private:
    MemoryFileSystem& fileSystem_;
    std::map<std::string, ShellLinkFields> saved_;  // by upper-cased path
    std::vector<std::string> saveOrder_;
};

}  // namespace oxu
