/*
 * Keeps a tree of drives and folders in step with the disk, reading folders as they are selected
 * or expanded. The tree view's own events arrive in the Tree... methods, which rescan where needed
 * and pass the event on with the node's path. A scan finds the node of a path, lists its
 * subfolders and merges the sorted list into the node's children, so the children must stay sorted
 * by upper-cased name. Paths are rebuilt from node texts, and EventsEnabled holds back most
 * outgoing events while the code itself changes the tree.
 */
#include "dirtree/DirectoryListTree.h"

#include "dirtree/PathComponent.h"
#include "platform/Text.h"

namespace oxu {

namespace {

// The components of a path upper-cased, taken off its front one "\" at a time:
// a doubled "\" gives an empty component, a closing "\" none.
class ComponentWalk {
public:
    // Upper-casing the path once makes its components comparable with sibling keys. "C:\Games\"
    // yields "C:" and "GAMES" and is then done.
    explicit ComponentWalk(const std::string& path) : path_(UpperCase(path)) {}
    bool Done() const { return pos_ >= path_.size(); }
    std::string Next() {
        // A missing backslash is reported as the largest possible value, so the minimum turns it
        // into the end of the path.
        const std::size_t end = std::min(path_.find('\\', pos_), path_.size());
        std::string component = path_.substr(pos_, end - pos_);
        pos_ = end + 1;
        return component;
    }

private:
    std::string path_;
    std::size_t pos_ = 0;
};

// True for "C:\" but not for "C:\Games\". The length test also covers the three characters from
// which DecorateDriveNode cuts the drive letter.
bool IsDriveRoot(const std::string& path) { return path.size() >= 3 && path[path.size() - 2] == ':'; }

std::string KeyOf(const ui::TreeNode& node) { return UpperCase(PathComponentOf(node.Text())); }

}  // namespace

TDirectoryListTree::TDirectoryListTree(std::string name, ui::Rect bounds, int tabOrder, Drives& drives,
                                       FileSystem& fileSystem)
    : ui::TreeView(std::move(name), bounds, tabOrder), drives_(drives), fileSystem_(fileSystem) {
    onExpanding = [this](ui::TreeNode& node, bool& allow) { TreeExpanding(node, allow); };
    onChange = [this](ui::TreeNode* node) { TreeChange(node); };
    onChanging = [this](ui::TreeNode* node, bool& allow) { TreeChanging(node, allow); };
    onCollapsed = [this](ui::TreeNode& node) { TreeCollapsed(node); };
    onCollapsing = [this](ui::TreeNode& node, bool& allow) { TreeCollapsing(node, allow); };
    onDeletion = [this](ui::TreeNode& node) { TreeDeletion(node); };
    onEdited = [this](ui::TreeNode& node, std::string& s) { TreeEdited(node, s); };
    onEditing = [this](ui::TreeNode& node, bool& allow) { TreeEditing(node, allow); };
    onExpanded = [this](ui::TreeNode& node) { TreeExpanded(node); };
    TreeImages = std::make_unique<ui::ImageList>();
    TreeImages->LoadStrip(treeimage::kStrip, treeimage::kStripCount);
    SetImages(TreeImages.get());
}

TDirectoryListTree::~TDirectoryListTree() {
    EventsEnabled = false;
    // The view must let go of the image list before the list is freed.
    SetImages(nullptr);
    TreeImages.reset();
}

void TDirectoryListTree::CreateWnd() {
    ui::TreeView::CreateWnd();
    // A control loaded from a layout has its drives already: its window is
    // only created once loading has finished.
    if (!DrivesLoaded) LoadDrives();
}

void TDirectoryListTree::Loaded() {
    ui::TreeView::Loaded();
    LoadDrives();
}

std::string TDirectoryListTree::PathComponent(const std::string& Text) { return std::string(PathComponentOf(Text)); }

// Collects the components from the node up to its drive and joins them in reverse. The result ends
// in a backslash, as in "C:\Games\", and is empty for a null node.
std::string TDirectoryListTree::NodePath(const ui::TreeNode* Node) const {
    std::vector<std::string_view> parts;
    std::size_t size = 0;
    for (const ui::TreeNode* n = Node; n; n = n->Parent()) {
        parts.push_back(PathComponentOf(n->Text()));
        size += parts.back().size() + 1;
    }
    std::string path;
    path.reserve(size);
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) (path += *it) += '\\';
    return path;
}

ui::TreeNode* TDirectoryListTree::FindNode(const std::string& Path, bool Scan) {
    ui::TreeNode* level = GetFirstNode();
    if (!level || Path.empty()) return nullptr;
    ComponentWalk walk(Path);
    ui::TreeNode* matched = nullptr;
    while (!walk.Done()) {
        matched = siblings_.Find(level, walk.Next());
        if (!matched) return nullptr;
        if (Scan) {
            EventsEnabled = false;
            // Reads the matched folder before going down, so that children not yet in the tree can
            // be found. ScanFolder calls back into FindNode with Scan false, which ends the
            // recursion there.
            ScanFolder(NodePath(matched));
            EventsEnabled = true;
        }
        level = matched->GetFirstChild();
        // Components are left but there is no level to look for them in. At the end of the path a
        // node without children is a normal result.
        if (!level && !walk.Done()) return nullptr;
    }
    return matched;
}

void TDirectoryListTree::SelectPath(const std::string& Path) {
    // Before the drives are there the tree has nothing to select, so the path is kept and
    // LoadDrives selects it later.
    if (!DrivesLoaded) InitialPath = Path;
    ui::TreeNode* level = GetFirstNode();
    ComponentWalk walk(Path);
    while (level && !walk.Done()) {
        ui::TreeNode* matched = siblings_.Find(level, walk.Next());
        if (!matched) return;
        // Selecting on the way down means that a path that breaks off leaves the deepest folder
        // found selected: "C:\Games\Missing" ends on "C:\Games". Expanding a closed node then
        // reads its subfolders, which the next step searches.
        Select(matched);
        EventsEnabled = false;
        Expand(*matched);
        EventsEnabled = true;
        level = matched->GetFirstChild();
    }
}

std::string TDirectoryListTree::GetSelectedPath() const { return NodePath(Selected()); }

void TDirectoryListTree::LoadDrives() {
    DrivesLoaded = true;
    EventsEnabled = false;
    Clear();
    ui::TreeNode* driveC = nullptr;
    // The first call, without a buffer, asks for the size needed. Zero leaves the tree empty.
    if (const std::uint32_t needed = drives_.GetLogicalDriveStrings(0, nullptr)) {
        // Zeroed, so that a list that grew between the two calls reads as empty.
        std::vector<char> buffer(needed + 2, '\0');
        drives_.GetLogicalDriveStrings(needed + 2, buffer.data());
        // The roots follow one another, each closed by a zero character, and an empty one ends the
        // list: "C:\", "D:\", then nothing. The size checks stop the walk even without that end
        // mark.
        for (std::size_t pos = 0; pos < buffer.size() && buffer[pos] != '\0';) {
            std::size_t end = pos;
            while (end < buffer.size() && buffer[end] != '\0') ++end;
            const std::string root(buffer.data() + pos, end - pos);
            pos = end + 1;

            ui::TreeNode& node = AddChild(nullptr, root.substr(0, 2), {treeimage::kHardDisk, -1});
            if (SameTextIgnoringCase(root, "c:\\")) driveC = &node;
            const unsigned type = drives_.GetDriveType(root);
            if (type == drive::kRemovable) node.SetImageIndex(treeimage::kFloppy);
            if (type == drive::kCdRom) node.SetImageIndex(treeimage::kCdRom);
            node.SetSelectedIndex(node.ImageIndex());
            // Drives of other kinds, such as removable ones, keep their bare letter and stock
            // picture until something scans them, unless scanning of all drives is switched on.
            if (FScanAllDrives || type == drive::kFixed || type == drive::kCdRom || type == drive::kRamDisk)
                ScanFolder(root);
        }
    }
    if (!InitialPath.empty()) {
        SelectPath(InitialPath);
    } else if (driveC) {
        SelectPath("c:\\");
        // SelectPath expands what it selects, so the default drive is closed again and the tree
        // opens as a plain list of drives.
        Collapse(*driveC);
    }
    // Raised after the selection is made, because a handler may read the selected path, as the
    // folder dialog does.
    if (OnLoaded) OnLoaded(*this);
    EventsEnabled = true;
}

// Refreshes a node that is already in the tree and returns false for a path that has none; it does
// not create the nodes leading there.
bool TDirectoryListTree::ScanFolder(const std::string& Path) {
    std::string p = PathComponent(Path);
    if (p.empty() || p.back() != '\\') p += '\\';
    ui::TreeNode* node = FindNode(p, false);
    if (!node) return false;
    if (IsDriveRoot(p)) DecorateDriveNode(*node, p);
    Merge(*node, p, ListSubfolders(p));
    return true;
}

void TDirectoryListTree::DecorateDriveNode(ui::TreeNode& node, const std::string& root) {
    // A drive whose picture index lies above the folder pictures is taken to have its own icon
    // already. That one is replaced in place, so repeated scans do not lengthen the image list.
    if (node.ImageIndex() <= treeimage::kOpenFolder)
        node.SetImageIndex(TreeImages->AddDriveIcon(root));
    else
        TreeImages->ReplaceWithDriveIcon(node.ImageIndex(), root);
    node.SetSelectedIndex(node.ImageIndex());
    const std::string letter = root.substr(root.size() - 3, 2);
    std::string label;
    // The text becomes "System (C:)" for a drive labelled "System" and "C:" for one without a
    // label. The letter has to stay in the text because NodePath builds paths from it.
    node.SetText(drives_.GetVolumeLabel(letter + "\\", label) ? label + " (" + letter + ")" : letter);
}

std::vector<tname> TDirectoryListTree::ListSubfolders(const std::string& folder) {
    std::vector<std::string> listed;
    // An empty name is one that is not text (platform/win32/Boundary.h): no path
    // reaches that folder, so it is left out rather than shown under another name.
    fileSystem_.ListFolder(folder + "*.*", [&](const DirEntry& entry) {
        if ((entry.attributes & kAttrDirectory) && !entry.name.empty() && entry.name != "." && entry.name != "..")
            listed.push_back(entry.name);
    });
    // Merge relies on this order.
    return SortedNameList(std::move(listed));
}

// Closes the recursion from ScanFolder through Merge and back. It stops at nodes that are not
// visible, so folders under a collapsed parent are not read ahead here.
void TDirectoryListTree::ScanBelowIfVisible(const ui::TreeNode& node, const std::string& folder) {
    if (FScanSubDirs && node.IsVisible()) ScanFolder(folder + node.Text() + "\\");
}

// Walks two sorted sequences once, the children and the names on disk. With children B and D and
// names A, B and C, A is inserted before B, B is kept, C is inserted before D, and D is deleted
// because the names have run out. Names left after the last child are appended.
void TDirectoryListTree::Merge(ui::TreeNode& parent, const std::string& folder, std::vector<tname> names) {
    auto name = names.begin();
    constexpr ui::NodeImages kFolderImages{treeimage::kFolder, treeimage::kOpenFolder};
    auto addFolder = [&](ui::TreeNode& added) {
        // Moves on only after the new node has taken its text out of the current entry.
        ++name;
        ScanBelowIfVisible(added, folder);
    };
    ui::TreeNode* child = parent.GetFirstChild();
    while (child) {
        const std::string childKey = UpperCase(child->Text());
        while (name != names.end() && CompareBytes(name->key, childKey) < 0)
            addFolder(Insert(*child, std::move(name->name), kFolderImages));
        // Fetched now because the child may be deleted below.
        ui::TreeNode* next = child->GetNextSibling();
        if (name != names.end() && name->key == childKey) {
            // Still on disk, perhaps spelled otherwise: the node keeps its text, subtree and expansion.
            ++name;
            ScanBelowIfVisible(*child, folder);
        } else {
            Delete(*child);
        }
        child = next;
    }
    while (name != names.end()) addFolder(AddChild(&parent, std::move(name->name), kFolderImages));
}

// Expects the node to carry its old text still, since comparing old and new key decides the
// direction of the search. Among A, C and E, renaming E to B walks back to A and moves the node
// before C; renaming A to F finds no larger key and moves it to the end.
void TDirectoryListTree::MoveToSortedPlace(ui::TreeNode& node, const std::string& newText) {
    const std::string key = UpperCase(newText);
    ui::TreeNode* x = &node;
    if (CompareBytes(key, KeyOf(node)) < 0) {
        while (x->GetPrevSibling() && CompareBytes(KeyOf(*x), key) >= 0) x = x->GetPrevSibling();
        // The walk back stops either at the first sibling, if the node belongs before it, or at
        // the last smaller one. If the node already follows that smaller one, it stays where it
        // is.
        if (CompareBytes(KeyOf(*x), key) >= 0)
            Move(node, x);
        else if (x->GetNextSibling() != &node)
            Move(node, x->GetNextSibling());
    } else {
        while (x->GetNextSibling() && CompareBytes(KeyOf(*x), key) <= 0) x = x->GetNextSibling();
        Move(node, CompareBytes(KeyOf(*x), key) > 0 ? x : nullptr);
    }
}

void TDirectoryListTree::TreeChanging(ui::TreeNode* Node, bool& AllowChange) {
    const std::string path = NodePath(Node);
    // Runs even while events are held back, so a node's children are up to date before it becomes
    // the selection.
    ScanFolder(path);
    if (OnChanging && EventsEnabled) OnChanging(*this, path, AllowChange);
}

void TDirectoryListTree::TreeChange(ui::TreeNode* Node) {
    if (OnChange && EventsEnabled) OnChange(*this, NodePath(Node));
}

void TDirectoryListTree::TreeExpanding(ui::TreeNode& Node, bool& AllowExpansion) {
    const std::string path = NodePath(&Node);
    EventsEnabled = false;
    ScanFolder(path);
    // Reads one level further than is being opened, so that the tree knows which children have
    // subfolders of their own. Scanning a child changes only nodes below it, so the walk along the
    // siblings stays valid.
    for (ui::TreeNode* child = Node.GetFirstChild(); child; child = child->GetNextSibling())
        ScanFolder(path + PathComponent(child->Text()) + "\\");
    EventsEnabled = true;
    if (OnExpanding) OnExpanding(*this, path, AllowExpansion);
}

void TDirectoryListTree::TreeExpanded(ui::TreeNode& Node) {
    if (OnExpanded && EventsEnabled) OnExpanded(*this, NodePath(&Node));
}

void TDirectoryListTree::TreeCollapsing(ui::TreeNode& Node, bool& AllowCollapse) {
    if (OnCollapsing && EventsEnabled) OnCollapsing(*this, NodePath(&Node), AllowCollapse);
}

void TDirectoryListTree::TreeCollapsed(ui::TreeNode& Node) {
    if (OnCollapsed && EventsEnabled) OnCollapsed(*this, NodePath(&Node));
}

void TDirectoryListTree::TreeDeletion(ui::TreeNode& Node) {
    if (OnDeletion && EventsEnabled) OnDeletion(*this, NodePath(&Node));
}

void TDirectoryListTree::TreeEditing(ui::TreeNode& Node, bool& AllowEdit) {
    // Drive nodes cannot be renamed, and the handler is not asked: their text holds the letter
    // that paths start with.
    if (Node.Level() == 0) {
        AllowEdit = false;
        return;
    }
    if (OnEditing && EventsEnabled) OnEditing(*this, NodePath(&Node), AllowEdit);
}

void TDirectoryListTree::TreeEdited(ui::TreeNode& Node, std::string& S) {
    if (OnEdited && EventsEnabled) OnEdited(*this, NodePath(&Node), S);
    // The new place is worked out after the handler has returned, so the handler sees the node
    // where it was.
    MoveToSortedPlace(Node, S);
}

}  // namespace oxu
