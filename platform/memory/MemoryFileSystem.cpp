/*
 * Keeps drives and their trees of named nodes in memory and answers file calls from them much as
 * Windows would. A path goes through Resolve, which turns it into a drive and components without
 * looking at the tree, and then through Lookup, which walks the nodes. The calls that change the
 * tree for the program, and some that read it, first ask Proceed, whose running count decides
 * which one fails or where a crash begins; the set-up calls for tests are not counted. After a
 * crash, Restart puts each file back to its last flushed contents.
 */
#include "platform/memory/MemoryFileSystem.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "platform/Text.h"

namespace oxu {

// A file or a folder, told apart by kAttrDirectory alone. Parents own their children through
// pointers, so a Node keeps its address when a list grows or the node moves to another folder;
// open files and the comparisons by address rely on that.
struct MemoryFileSystem::Node {
    std::string name;
    std::uint32_t attributes = 0;
    std::vector<std::unique_ptr<Node>> children;  // listing order is creation order
    std::vector<std::uint8_t> contents;
    std::vector<std::uint8_t> flushed;  // what a crash leaves of the contents
    // Above zero, the file cannot be opened again, moved, replaced or deleted by the program's
    // calls.
    int openFiles = 0;
    WriteRefusal refusal = WriteRefusal::kNone;
    FolderRights rights = FolderRights::kInherited;
    // Only a number that Open and Inspect look at: the tree holds no second name for the file.
    std::uint32_t hardLinks = 1;

    bool IsFolder() const { return (attributes & kAttrDirectory) != 0; }
    // The first child of that name, letter case ignored, so "Setup.LOG" finds "setup.log".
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
    // The components below the root; empty while the root itself is current.
    std::vector<std::string> current;
};

// An open file. Its lifetime is what the two counts measure, and it refers to its node and file
// system without owning them, so both must outlive it.
class MemoryFileSystem::File : public DurableFile {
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
        if (!fs_.Proceed()) return 0;
        // The limit is one allowance shared by all files. With 10 bytes left, a write of 6 stores
        // 6 and leaves 4; a second write of 6 stores 4 and returns 4, as on a full disk.
        if (fs_.writeLimit_) {
            size = std::min(size, *fs_.writeLimit_);
            *fs_.writeLimit_ -= size;
        }
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        // Writing at the end serves each way of opening, since Open has already emptied a file
        // that is to be truncated.
        node_.contents.insert(node_.contents.end(), bytes, bytes + size);
        return size;
    }
    bool Flush() override {
        if (!fs_.Proceed()) return false;
        // Takes the whole contents, so whatever is written after this is lost at Restart unless
        // flushed again.
        node_.flushed = node_.contents;
        return true;
    }

    Node& node() { return node_; }

private:
    MemoryFileSystem& fs_;
    Node& node_;
};

MemoryFileSystem::MemoryFileSystem() = default;
MemoryFileSystem::~MemoryFileSystem() = default;

// The first drive added becomes the current one. Adding a letter again replaces that drive and its
// whole tree.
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

// The drive must have been added before; the same holds for SetFreeSpace.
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
    // Trimming would leave nothing of these two, and Resolve still has to tell them apart.
    if (part == "." || part == "..") return part;
    // For a name of dots and blanks only, the search gives npos, npos + 1 is 0, and the result is
    // empty; Resolve then skips it.
    return part.substr(0, part.find_last_not_of(". ") + 1);
}

}  // namespace

// Only the drive has to exist, not the folders. With OXU as the current folder of C:,
// "c:data\..\x.txt" starts from OXU, adds data, takes it off again and ends as OXU, x.txt on drive
// C.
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
    // Zero means that the path gave no spelling of its own, so the letter the drive was last
    // entered by is kept.
    if (!r.spelledLetter) r.spelledLetter = d->spelledLetter;
    if (!rest.empty() && rest[0] == '\\') {
        rest.erase(0, 1);
    } else {
        r.components = d->current;
    }
    std::size_t start = 0;
    // The bound is inclusive so that an empty last part is met too; "a\" gives "a" and then "",
    // which is skipped.
    while (start <= rest.size()) {
        const std::size_t end = std::min(rest.find('\\', start), rest.size());
        std::string part = rest.substr(start, end - start);
        // Only the last part is trimmed; dots that end a name further up stay.
        if (end == rest.size()) part = TrimPathEnd(part);
        if (part == "..") {
            // At the root, ".." has nothing to take off and stays there.
            if (!r.components.empty()) r.components.pop_back();
        } else if (!part.empty() && part != ".") {
            r.components.push_back(part);
        }
        start = end + 1;
    }
    return r;
}

// Null when a part is missing, when a file stands where a folder is needed, or when the drive has
// no medium. No components at all give the root.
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

// The root reads "C:\"; a deeper path has no closing backslash. The components keep the case they
// were given in, not that of the nodes.
std::string MemoryFileSystem::Spell(const Resolved& where) {
    std::string result{where.spelledLetter, ':', '\\'};
    for (std::size_t i = 0; i < where.components.size(); ++i) {
        if (i) result += '\\';
        result += where.components[i];
    }
    return result;
}

// Makes each missing folder along the path, past refusals and without counting an operation, so
// that a test's set-up does not shift the numbers given to FailOperation. Folders already there
// keep their attributes.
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

// The folder must exist already. A file of that name keeps its node, and with it its refusal,
// rights and link count; only contents and attributes are replaced.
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
    // Counts as flushed, so a file that was there before the run survives a crash whole.
    file->flushed = file->contents;
    file->attributes = attributes;
}

// Takes a folder with all that is in it, without counting an operation. No file in it may be open,
// since an open File still refers to its node.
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
    // The key is the resolved path in upper case, so another spelling of the same path is refused
    // as well. The entry need not exist.
    if (auto r = Resolve(path)) refused_.insert(UpperCase(Spell(*r)));
}

// Unlike RefuseCreation this marks the node itself, so the file must exist and the mark moves with
// it.
void MemoryFileSystem::RefuseWriting(const std::string& path, WriteRefusal why) {
    auto r = Resolve(path);
    Lookup(*r)->refusal = why;
}

void MemoryFileSystem::SetWriteLimit(std::optional<std::size_t> bytes) { writeLimit_ = bytes; }

// Gives what was written, flushed or not. An empty file gives an empty list, a missing one or a
// folder gives nothing. Not counted, so a test can look even after a crash.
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
    // An empty path would resolve to the current folder and succeed.
    if (path.empty()) return false;
    auto r = Resolve(path);
    const Node* node = r ? Lookup(*r) : nullptr;
    if (!node || !node->IsFolder()) return false;
    currentDrive_ = r->drive;
    // Kept as given: after "c:\oxu", GetCurrentDirectory says "c:\oxu" even where the node is
    // named OXU.
    FindDrive(r->drive)->spelledLetter = r->spelledLetter;
    FindDrive(r->drive)->current = r->components;
    return true;
}

// Makes the last folder only: the parent must exist, and any entry of that name, file or folder,
// makes it fail.
bool MemoryFileSystem::CreateDirectory(const std::string& path, FolderRights rights) {
    if (!Proceed()) return false;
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
    fresh->rights = rights;
    parent->children.push_back(std::move(fresh));
    return true;
}

std::string MemoryFileSystem::GetCurrentDirectory() {
    const Drive* d = FindDrive(currentDrive_);
    if (!d) return {};
    return Spell(Resolved{currentDrive_, d->spelledLetter, d->current});
}

void MemoryFileSystem::ListFolder(const std::string& pattern, FunctionRef<void(const DirEntry&)> visit) {
    const std::size_t cut = pattern.find_last_of("\\/:");
    // The separator stays with the folder: "C:\*" must give "C:\", the root, since "C:" would mean
    // the drive's current folder.
    const std::string folder = cut == std::string::npos ? std::string() : pattern.substr(0, cut + 1);
    auto r = Resolve(folder);
    const Node* node = r ? Lookup(*r) : nullptr;
    if (!node || !node->IsFolder()) return;
    // A drive's root has no "." and ".." entries.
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
    // A missing file is no obstacle to writing, so it reports kNone like one that is free.
    if (!node || node->IsFolder() || r->components.empty()) return WriteRefusal::kNone;
    // Being open outranks a refusal set by the test.
    return node->openFiles > 0 ? WriteRefusal::kInUse : node->refusal;
}

std::unique_ptr<DurableFile> MemoryFileSystem::CreateFile(const std::string& path) {
    return Open(path, Opening::kTruncate);
}

std::unique_ptr<WritableFile> MemoryFileSystem::OpenForAppend(const std::string& path) {
    return Open(path, Opening::kAppend);
}

std::unique_ptr<DurableFile> MemoryFileSystem::CreateNewFile(const std::string& path, std::uint32_t attributes,
                                                             FolderRights rights) {
    auto file = Open(path, Opening::kNew);
    if (file) {
        // Opening::kNew succeeds only where nothing stood, so these always go to a fresh node.
        file->node().attributes = attributes;
        file->node().rights = rights;
    }
    return file;
}

// The common way into a file for all three kinds of opening. It counts one operation even when it
// then refuses, and it changes nothing before the last check has passed.
std::unique_ptr<MemoryFileSystem::File> MemoryFileSystem::Open(const std::string& path, Opening how) {
    if (!Proceed()) return nullptr;
    auto r = Resolve(path);
    // A path that ends in a backslash names a folder, and an empty one would resolve to the
    // current folder.
    if (!r || r->components.empty() || path.empty() || path.back() == '\\') return nullptr;
    if (refused_.count(UpperCase(Spell(*r)))) return nullptr;
    const std::string name = r->components.back();
    Resolved parentPath = *r;
    parentPath.components.pop_back();
    Node* parent = Lookup(parentPath);
    if (!parent || !parent->IsFolder()) return nullptr;
    Node* node = parent->Child(name);
    // A new file tolerates no entry of its name. The other two openings accept a plain file that
    // is closed, not refused, not a reparse point and has a single name.
    if (node && (how == Opening::kNew || node->IsFolder() || node->openFiles > 0 ||
                 node->refusal != WriteRefusal::kNone || (node->attributes & kAttrReparsePoint) ||
                 node->hardLinks > 1))
        return nullptr;
    if (!node) {
        auto fresh = std::make_unique<Node>();
        fresh->name = name;
        node = fresh.get();
        parent->children.push_back(std::move(fresh));
    }
    // The flushed copy stays: a crash before the next Flush brings the old contents back, while a
    // file made just now comes back empty.
    if (how == Opening::kTruncate) node->contents.clear();
    return std::make_unique<File>(*this, *node);
}

// Counts first, so the first operation is number 1. With FailOperation(3) the third fails and the
// fourth goes on; with CrashAtOperation(3) the third and all later ones fail until Restart. An
// unset failing number equals no count.
bool MemoryFileSystem::Proceed() {
    ++operations_;
    if (crashedAt_ && operations_ >= *crashedAt_) return false;
    return operations_ != failing_;
}

void MemoryFileSystem::FailOperation(std::size_t number) { failing_ = number; }

void MemoryFileSystem::CrashAtOperation(std::size_t number) { crashedAt_ = number; }

// Also lifts the failure and the crash and counts from 1 again. Only contents go back: folders
// made, names moved and entries deleted stay as they were at the crash.
void MemoryFileSystem::Restart() {
    failing_.reset();
    crashedAt_.reset();
    operations_ = 0;
    const std::function<void(Node&)> loseUnflushed = [&](Node& node) {
        if (!node.IsFolder()) node.contents = node.flushed;
        for (auto& child : node.children) loseUnflushed(*child);
    };
    for (auto& [letter, d] : drives_) loseUnflushed(d->root);
}

// Splits a path into its folder's node and the last name, which need not exist there. Null for a
// drive's root, which has no parent.
MemoryFileSystem::Node* MemoryFileSystem::ParentOf(const std::string& path, std::string& name) const {
    auto r = Resolve(path);
    if (!r || r->components.empty()) return nullptr;
    name = r->components.back();
    r->components.pop_back();
    Node* parent = Lookup(*r);
    return parent && parent->IsFolder() ? parent : nullptr;
}

bool MemoryFileSystem::IsCurrentFolder(const Node& node) const {
    for (const auto& [letter, d] : drives_) {
        if (!d->mediumPresent) continue;
        // Each drive has a current folder of its own, and all of them count. Comparing nodes
        // rather than texts makes the spelling irrelevant.
        if (Lookup(Resolved{letter, d->spelledLetter, d->current}) == &node) return true;
    }
    return false;
}

std::optional<EntryFacts> MemoryFileSystem::Inspect(const std::string& path) {
    if (!Proceed()) return std::nullopt;
    auto r = Resolve(path);
    const Node* node = r ? Lookup(*r) : nullptr;
    // A missing entry is an answer, the default facts; an empty optional means that the look
    // itself failed.
    if (!node) return EntryFacts{};
    return EntryFacts{true, node->attributes, node->IsFolder() ? 1 : node->hardLinks};
}

// All checks come before the first change, so a refused move leaves both names as they were. The
// node itself moves, taking its flushed contents, rights and attributes along.
bool MemoryFileSystem::MoveReplacing(const std::string& from, const std::string& to) {
    if (!Proceed()) return false;
    if (const auto r = Resolve(to); r && refused_.count(UpperCase(Spell(*r)))) return false;
    std::string fromName, toName;
    Node* fromParent = ParentOf(from, fromName);
    Node* toParent = ParentOf(to, toName);
    Node* moving = fromParent ? fromParent->Child(fromName) : nullptr;
    if (!moving || moving->IsFolder() || moving->openFiles > 0 || !toParent) return false;
    // When only the case changes, as from "a.txt" to "A.txt", the target found is the moving file
    // itself and must not be erased.
    if (Node* replaced = toParent->Child(toName); replaced && replaced != moving) {
        if (replaced->IsFolder() || replaced->openFiles > 0) return false;
        std::erase_if(toParent->children, [&](const auto& c) { return c.get() == replaced; });
    }
    // Looked up only now, because erasing the replaced file may have shifted the same list.
    auto it = std::find_if(fromParent->children.begin(), fromParent->children.end(),
                           [&](const auto& c) { return c.get() == moving; });
    std::unique_ptr<Node> node = std::move(*it);
    fromParent->children.erase(it);
    node->name = toName;
    // The file goes to the end of the listing order, also within one folder.
    toParent->children.push_back(std::move(node));
    return true;
}

bool MemoryFileSystem::DeleteFile(const std::string& path) {
    if (!Proceed()) return false;
    std::string name;
    Node* parent = ParentOf(path, name);
    const Node* node = parent ? parent->Child(name) : nullptr;
    // An open file stays, since its File still refers to the node.
    if (!node || node->IsFolder() || node->openFiles > 0) return false;
    std::erase_if(parent->children, [&](const auto& c) { return c.get() == node; });
    return true;
}

bool MemoryFileSystem::RemoveDirectory(const std::string& path) {
    if (!Proceed()) return false;
    std::string name;
    Node* parent = ParentOf(path, name);
    const Node* node = parent ? parent->Child(name) : nullptr;
    // A process's current folder is held open by it, and cannot go.
    if (!node || !node->IsFolder() || !node->children.empty() || IsCurrentFolder(*node)) return false;
    std::erase_if(parent->children, [&](const auto& c) { return c.get() == node; });
    return true;
}

// The program's way to read, counted and able to fail, where ReadFile is the uncounted look.
std::optional<std::string> MemoryFileSystem::ReadText(const std::string& path) {
    if (!Proceed()) return std::nullopt;
    const auto bytes = ReadFile(path);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

// The entry must exist. A count above 1 makes Open refuse the file.
void MemoryFileSystem::SetHardLinks(const std::string& path, std::uint32_t count) {
    Lookup(*Resolve(path))->hardLinks = count;
}

std::optional<FolderRights> MemoryFileSystem::RightsOf(const std::string& path) const {
    auto r = Resolve(path);
    const Node* node = r ? Lookup(*r) : nullptr;
    if (!node) return std::nullopt;
    return node->rights;
}

// One line for each entry below the folder, with its path from there, attributes and contents, so
// a test can compare whole trees as text. A file a.txt in data with attributes 0 and contents "hi"
// reads "data\a.txt [0] hi".
std::string MemoryFileSystem::Describe(const std::string& folder) const {
    auto r = Resolve(folder);
    const Node* node = r ? Lookup(*r) : nullptr;
    if (!node) return "(none)";
    std::string lines;
    const std::function<void(const Node&, const std::string&)> describe = [&](const Node& n, const std::string& at) {
        std::vector<const Node*> sorted;
        for (const auto& c : n.children) sorted.push_back(c.get());
        // Sorted by name, so the text does not depend on the order in which entries were made.
        std::sort(sorted.begin(), sorted.end(), [](const Node* a, const Node* b) { return a->name < b->name; });
        for (const Node* c : sorted) {
            lines += at + c->name + " [" + std::to_string(c->attributes) + "]";
            if (!c->IsFolder()) lines += " " + std::string(c->contents.begin(), c->contents.end());
            lines += "\n";
            if (c->IsFolder()) describe(*c, at + c->name + "\\");
        }
    };
    describe(*node, "");
    return lines;
}

std::optional<DiskFreeSpace> MemoryFileSystem::GetDiskFreeSpace(const std::optional<std::string>& root) {
    // Without a root the current drive is meant. A given one must begin like "C:\"; "C:" alone
    // yields no letter and so no answer.
    const char letter = root ? (root->size() >= 3 && (*root)[1] == ':' && (*root)[2] == '\\' ? (*root)[0] : 0)
                             : currentDrive_;
    const Drive* d = letter ? FindDrive(letter) : nullptr;
    if (!d || !d->mediumPresent) return std::nullopt;
    return d->freeSpace;
}

// On success the result leaves out the final zero, otherwise it is the size needed with it. Two
// drives make 8 bytes: a buffer of 8 gets the answer 9 and stays untouched, one of 9 is filled and
// gets 8.
std::uint32_t MemoryFileSystem::GetLogicalDriveStrings(std::uint32_t length, char* buffer) {
    std::string list;
    // The braces keep the zero after each root as a character of the string, where a literal would
    // end at it.
    for (const auto& [letter, d] : drives_) list += std::string{letter, ':', '\\', '\0'};
    const auto needed = static_cast<std::uint32_t>(list.size());
    if (length < needed + 1 || !buffer) return needed + 1;
    std::memcpy(buffer, list.data(), list.size());
    buffer[list.size()] = '\0';
    return needed;
}

// Answers without a medium too, unlike GetVolumeLabel, which has to read the disk.
unsigned MemoryFileSystem::GetDriveType(const std::string& root) {
    const Drive* d = root.size() >= 2 && root[1] == ':' ? FindDrive(root[0]) : nullptr;
    return d ? d->type : drive::kNoRootDir;
}

bool MemoryFileSystem::GetVolumeLabel(const std::string& root, std::string& label) {
    const Drive* d = root.size() >= 2 && root[1] == ':' ? FindDrive(root[0]) : nullptr;
    // A label that is unset fails and leaves the caller's text alone; one that is set but empty
    // succeeds.
    if (!d || !d->mediumPresent || !d->label) return false;
    label = *d->label;
    return true;
}

}  // namespace oxu
