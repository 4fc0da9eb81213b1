#include "platform/memory/MemoryFileSystem.h"

#include <algorithm>
#include <cstring>

#include "platform/Text.h"

namespace oxu {

struct MemoryFileSystem::Node {
    std::string name;
    std::uint32_t attributes = 0;
    std::vector<std::unique_ptr<Node>> children;  // listing order is creation order
    std::vector<std::uint8_t> contents;
    int openFiles = 0;
    WriteRefusal refusal = WriteRefusal::kNone;

    bool IsFolder() const { return (attributes & kAttrDirectory) != 0; }
    Node* Child(const std::string& childName) const {
        for (auto& c : children)
            if (SameTextIgnoringCase(c->name, childName)) return c.get();
        return nullptr;
    }
};

struct MemoryFileSystem::Drive {
    unsigned type = drive::kFixed;
    std::optional<std::string> label;
    bool mediumPresent = true;
    std::optional<DiskFreeSpace> freeSpace = DiskFreeSpace{8, 512, 1u << 20};
    Node root;
    // The drive's current folder as it was entered: Windows keeps the letter
    // case of the path given, not that of the names on disk.
    char spelledLetter = 0;
    std::vector<std::string> current;
};

class MemoryFileSystem::File : public WritableFile {
public:
    File(MemoryFileSystem& fs, Node& node) : fs_(fs), node_(node) {
        ++fs_.openFiles_;
        ++node_.openFiles;
    }
    ~File() override {
        --fs_.openFiles_;
        --node_.openFiles;
    }
    std::size_t Write(const void* data, std::size_t size) override {
        if (fs_.writeLimit_) {
            size = std::min(size, *fs_.writeLimit_);
            *fs_.writeLimit_ -= size;
        }
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        node_.contents.insert(node_.contents.end(), bytes, bytes + size);
        return size;
    }

private:
    MemoryFileSystem& fs_;
    Node& node_;
};

MemoryFileSystem::MemoryFileSystem() = default;
MemoryFileSystem::~MemoryFileSystem() = default;

void MemoryFileSystem::AddDrive(char letter, unsigned type, std::optional<std::string> label) {
    letter = AsciiUpper(letter);
    auto d = std::make_unique<Drive>();
    d->type = type;
    d->label = std::move(label);
    d->root.attributes = kAttrDirectory;
    d->spelledLetter = letter;
    drives_[letter] = std::move(d);
    if (!currentDrive_) currentDrive_ = letter;
}

void MemoryFileSystem::SetMediumPresent(char letter, bool present) { FindDrive(letter)->mediumPresent = present; }

void MemoryFileSystem::SetFreeSpace(char letter, std::optional<DiskFreeSpace> space) {
    FindDrive(letter)->freeSpace = space;
}

MemoryFileSystem::Drive* MemoryFileSystem::FindDrive(char letter) const {
    auto it = drives_.find(AsciiUpper(letter));
    return it == drives_.end() ? nullptr : it->second.get();
}

namespace {

// Windows drops the dots and blanks that end a path: "C:\OXU. " is "C:\OXU".
std::string TrimPathEnd(const std::string& part) {
    if (part == "." || part == "..") return part;
    return part.substr(0, part.find_last_not_of(". ") + 1);
}

}  // namespace

std::optional<MemoryFileSystem::Resolved> MemoryFileSystem::Resolve(const std::string& path) const {
    Resolved r;
    std::string rest = path;
    std::replace(rest.begin(), rest.end(), '/', '\\');
    if (rest.size() >= 2 && rest[1] == ':') {
        r.drive = AsciiUpper(rest[0]);
        // Only a full path respells the drive; "c:" alone continues its current folder.
        if (rest.size() > 2 && rest[2] == '\\') r.spelledLetter = rest[0];
        rest.erase(0, 2);
    } else {
        r.drive = currentDrive_;
    }
    const Drive* d = FindDrive(r.drive);
    if (!d) return std::nullopt;
    if (!r.spelledLetter) r.spelledLetter = d->spelledLetter;
    if (!rest.empty() && rest[0] == '\\') {
        rest.erase(0, 1);
    } else {
        r.components = d->current;
    }
    std::size_t start = 0;
    while (start <= rest.size()) {
        const std::size_t end = std::min(rest.find('\\', start), rest.size());
        std::string part = rest.substr(start, end - start);
        if (end == rest.size()) part = TrimPathEnd(part);
        if (part == "..") {
            if (!r.components.empty()) r.components.pop_back();
        } else if (!part.empty() && part != ".") {
            r.components.push_back(part);
        }
        start = end + 1;
    }
    return r;
}

MemoryFileSystem::Node* MemoryFileSystem::Lookup(const Resolved& where) const {
    Drive* d = FindDrive(where.drive);
    if (!d || !d->mediumPresent) return nullptr;
    Node* node = &d->root;
    for (const auto& part : where.components) {
        if (!node->IsFolder()) return nullptr;
        node = node->Child(part);
        if (!node) return nullptr;
    }
    return node;
}

std::string MemoryFileSystem::Spell(const Resolved& where) {
    std::string result{where.spelledLetter, ':', '\\'};
    for (std::size_t i = 0; i < where.components.size(); ++i) {
        if (i) result += '\\';
        result += where.components[i];
    }
    return result;
}

void MemoryFileSystem::MakeFolders(const std::string& path, std::uint32_t attributes) {
    auto r = Resolve(path);
    Node* node = &FindDrive(r->drive)->root;
    for (const auto& part : r->components) {
        Node* child = node->Child(part);
        if (!child) {
            auto fresh = std::make_unique<Node>();
            fresh->name = part;
            fresh->attributes = attributes | kAttrDirectory;
            child = fresh.get();
            node->children.push_back(std::move(fresh));
        }
        node = child;
    }
}

void MemoryFileSystem::PutFile(const std::string& path, std::vector<std::uint8_t> contents, std::uint32_t attributes) {
    auto r = Resolve(path);
    const std::string name = r->components.back();
    r->components.pop_back();
    Node* parent = Lookup(*r);
    Node* file = parent->Child(name);
    if (!file) {
        auto fresh = std::make_unique<Node>();
        fresh->name = name;
        file = fresh.get();
        parent->children.push_back(std::move(fresh));
    }
    file->contents = std::move(contents);
    file->attributes = attributes;
}

bool MemoryFileSystem::RemoveEntry(const std::string& path) {
    auto r = Resolve(path);
    if (!r || r->components.empty()) return false;
    const std::string name = r->components.back();
    r->components.pop_back();
    Node* parent = Lookup(*r);
    return parent &&
           std::erase_if(parent->children, [&](const auto& c) { return SameTextIgnoringCase(c->name, name); }) != 0;
}

void MemoryFileSystem::RefuseCreation(const std::string& path) {
    if (auto r = Resolve(path)) refused_.insert(UpperCase(Spell(*r)));
}

void MemoryFileSystem::RefuseWriting(const std::string& path, WriteRefusal why) {
    auto r = Resolve(path);
    Lookup(*r)->refusal = why;
}

void MemoryFileSystem::SetWriteLimit(std::optional<std::size_t> bytes) { writeLimit_ = bytes; }

std::optional<std::vector<std::uint8_t>> MemoryFileSystem::ReadFile(const std::string& path) const {
    auto r = Resolve(path);
    const Node* node = r ? Lookup(*r) : nullptr;
    if (!node || node->IsFolder()) return std::nullopt;
    return node->contents;
}

bool MemoryFileSystem::FolderExists(const std::string& path) {
    auto r = Resolve(path);
    const Node* node = r ? Lookup(*r) : nullptr;
    return node && node->IsFolder();
}

bool MemoryFileSystem::SetCurrentDirectory(const std::string& path) {
    if (path.empty()) return false;
    auto r = Resolve(path);
    const Node* node = r ? Lookup(*r) : nullptr;
    if (!node || !node->IsFolder()) return false;
    currentDrive_ = r->drive;
    FindDrive(r->drive)->spelledLetter = r->spelledLetter;
    FindDrive(r->drive)->current = r->components;
    return true;
}

bool MemoryFileSystem::CreateDirectory(const std::string& path) {
    auto r = Resolve(path);
    if (!r || r->components.empty()) return false;
    if (refused_.count(UpperCase(Spell(*r)))) return false;
    const std::string name = r->components.back();
    Resolved parentPath = *r;
    parentPath.components.pop_back();
    Node* parent = Lookup(parentPath);
    if (!parent || !parent->IsFolder() || parent->Child(name)) return false;
    auto fresh = std::make_unique<Node>();
    fresh->name = name;
    fresh->attributes = kAttrDirectory;
    parent->children.push_back(std::move(fresh));
    return true;
}

std::string MemoryFileSystem::GetCurrentDirectory() {
    const Drive* d = FindDrive(currentDrive_);
    if (!d) return {};
    return Spell(Resolved{currentDrive_, d->spelledLetter, d->current});
}

void MemoryFileSystem::ListFolder(const std::string& pattern, const std::function<void(const DirEntry&)>& visit) {
    const std::size_t cut = pattern.find_last_of("\\/:");
    const std::string folder = cut == std::string::npos ? std::string() : pattern.substr(0, cut + 1);
    auto r = Resolve(folder);
    const Node* node = r ? Lookup(*r) : nullptr;
    if (!node || !node->IsFolder()) return;
    if (!r->components.empty()) {
        visit(DirEntry{".", kAttrDirectory});
        visit(DirEntry{"..", kAttrDirectory});
    }
    for (const auto& child : node->children) visit(DirEntry{child->name, child->attributes});
}

bool MemoryFileSystem::FileExists(const std::string& path) {
    auto r = Resolve(path);
    const Node* node = r ? Lookup(*r) : nullptr;
    return node && !node->IsFolder() && !r->components.empty();
}

WriteRefusal MemoryFileSystem::ProbeWriting(const std::string& path) {
    auto r = Resolve(path);
    const Node* node = r ? Lookup(*r) : nullptr;
    if (!node || node->IsFolder() || r->components.empty()) return WriteRefusal::kNone;
    return node->openFiles > 0 ? WriteRefusal::kInUse : node->refusal;
}

std::unique_ptr<WritableFile> MemoryFileSystem::CreateFile(const std::string& path) { return Open(path, true); }

std::unique_ptr<WritableFile> MemoryFileSystem::OpenForAppend(const std::string& path) { return Open(path, false); }

std::unique_ptr<WritableFile> MemoryFileSystem::Open(const std::string& path, bool truncate) {
    auto r = Resolve(path);
    if (!r || r->components.empty() || path.empty() || path.back() == '\\') return nullptr;
    if (refused_.count(UpperCase(Spell(*r)))) return nullptr;
    const std::string name = r->components.back();
    Resolved parentPath = *r;
    parentPath.components.pop_back();
    Node* parent = Lookup(parentPath);
    if (!parent || !parent->IsFolder()) return nullptr;
    Node* node = parent->Child(name);
    if (node && (node->IsFolder() || node->openFiles > 0 || node->refusal != WriteRefusal::kNone)) return nullptr;
    if (!node) {
        auto fresh = std::make_unique<Node>();
        fresh->name = name;
        node = fresh.get();
        parent->children.push_back(std::move(fresh));
    }
    if (truncate) node->contents.clear();
    return std::make_unique<File>(*this, *node);
}

std::optional<DiskFreeSpace> MemoryFileSystem::GetDiskFreeSpace(const std::optional<std::string>& root) {
    const char letter = root ? (root->size() >= 3 && (*root)[1] == ':' && (*root)[2] == '\\' ? (*root)[0] : 0)
                             : currentDrive_;
    const Drive* d = letter ? FindDrive(letter) : nullptr;
    if (!d || !d->mediumPresent) return std::nullopt;
    return d->freeSpace;
}

std::uint32_t MemoryFileSystem::GetLogicalDriveStrings(std::uint32_t length, char* buffer) {
    std::string list;
    for (const auto& [letter, d] : drives_) list += std::string{letter, ':', '\\', '\0'};
    const auto needed = static_cast<std::uint32_t>(list.size());
    if (length < needed + 1 || !buffer) return needed + 1;
    std::memcpy(buffer, list.data(), list.size());
    buffer[list.size()] = '\0';
    return needed;
}

unsigned MemoryFileSystem::GetDriveType(const std::string& root) {
    const Drive* d = root.size() >= 2 && root[1] == ':' ? FindDrive(root[0]) : nullptr;
    return d ? d->type : drive::kNoRootDir;
}

bool MemoryFileSystem::GetVolumeLabel(const std::string& root, std::string& label) {
    const Drive* d = root.size() >= 2 && root[1] == ':' ? FindDrive(root[0]) : nullptr;
    if (!d || !d->mediumPresent || !d->label) return false;
    label = *d->label;
    return true;
}

}  // namespace oxu
