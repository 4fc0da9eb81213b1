/*
 * Keeps a tree of nodes below a hidden top node and tells the peer and the event handlers about
 * changes. Each node owns its first child and its next sibling, while the links to parent,
 * previous sibling and last child are plain pointers; Link and Unlink keep them all in step.
 * Selecting, expanding and collapsing first ask a handler that may refuse, then change the state,
 * tell the peer and raise the closing event. Since a handler may delete the very node at hand,
 * these methods hold it through a Watch, which Delete sets to null.
 */
#include "platform/ui/TreeView.h"

namespace oxu::ui {

TreeNode::TreeNode(TreeView& owner, std::string text)
    : owner_(owner), text_(std::move(text)), childrenStamp_(++owner.lastStamp_) {}

// Children go one after another, so a long level does not nest destructor calls.
TreeNode::~TreeNode() {
    // The assignment empties next_ before it destroys the old child, so each sibling dies without
    // a chain behind it. Deeper levels still recurse.
    std::unique_ptr<TreeNode> child = std::move(firstChild_);
    while (child) child = std::move(child->next_);
}

// The one unique_ptr that owns this node: the previous sibling's next_, or the parent's
// firstChild_ for a first child. The node must have a parent, so this does not work on the top
// node.
std::unique_ptr<TreeNode>& TreeNode::OwningSlot() { return prev_ ? prev_->next_ : parent_->firstChild_; }

void TreeNode::SetText(const std::string& text) {
    text_ = text;
    owner_.Touch(*parent_);
    if (TreeViewPeer* peer = owner_.TreePeer()) peer->NodeChanged(*this);
}

void TreeNode::SetImageIndex(int index) {
    imageIndex_ = index;
    if (TreeViewPeer* peer = owner_.TreePeer()) peer->NodeChanged(*this);
}

void TreeNode::SetSelectedIndex(int index) {
    selectedIndex_ = index;
    if (TreeViewPeer* peer = owner_.TreePeer()) peer->NodeChanged(*this);
}

// Hides the top node: only that one has no parent, so a node directly below it reports null.
TreeNode* TreeNode::Parent() const { return parent_ && parent_->parent_ ? parent_ : nullptr; }

// 0 for a first-level node, 2 for a child of its child.
int TreeNode::Level() const {
    int level = 0;
    for (const TreeNode* p = Parent(); p; p = p->Parent()) ++level;
    return level;
}

// Looks only at the ancestors; whether the node itself is expanded does not matter.
bool TreeNode::IsVisible() const {
    for (const TreeNode* p = Parent(); p; p = p->Parent())
        if (!p->expanded_) return false;
    return true;
}

bool TreeNode::Selected() const { return owner_.selected_ == this; }

// Registers the address of the caller's pointer, so Forget can null it. Watches must end in
// reverse order of their start, as local variables do, because the destructor just drops the last
// one.
TreeView::Watch::Watch(TreeView& tree, TreeNode*& node) : tree_(tree) { tree_.watches_.push_back(&node); }

TreeView::Watch::~Watch() { tree_.watches_.pop_back(); }

TreeView::TreeView(std::string name, Rect bounds, int tabOrder)
    : Control(ControlKind::TreeView, std::move(name), bounds, tabOrder), top_(*this, "") {}

TreeView::~TreeView() = default;

TreeNode* TreeView::GetFirstNode() const { return top_.GetFirstChild(); }

// Puts the node ahead of `before`, which must be a child of parent, or at the end when it is null.
// With A, B and a new X before B: X takes B from A's next_, B's prev_ becomes X, and A's next_
// then takes X.
TreeNode& TreeView::Link(TreeNode& parent, TreeNode* before, std::unique_ptr<TreeNode> node) {
    TreeNode& linked = *node;
    linked.parent_ = &parent;
    linked.prev_ = before ? before->prev_ : parent.lastChild_;
    std::unique_ptr<TreeNode>& slot = linked.prev_ ? linked.prev_->next_ : parent.firstChild_;
    linked.next_ = std::move(slot);
    (linked.next_ ? linked.next_->prev_ : parent.lastChild_) = &linked;
    slot = std::move(node);
    ++parent.count_;
    Touch(parent);
    return linked;
}

std::unique_ptr<TreeNode> TreeView::Unlink(TreeNode& node) {
    TreeNode& parent = *node.parent_;
    std::unique_ptr<TreeNode>& slot = node.OwningSlot();
    // Ownership leaves the slot first, or overwriting the slot below would destroy the node.
    std::unique_ptr<TreeNode> self = std::move(slot);
    (node.next_ ? node.next_->prev_ : parent.lastChild_) = node.prev_;
    slot = std::move(node.next_);
    node.prev_ = nullptr;
    --parent.count_;
    Touch(parent);
    return self;
}

TreeNode& TreeView::Attach(TreeNode& parent, TreeNode* before, std::string text, NodeImages images) {
    TreeNode& node = Link(parent, before, std::unique_ptr<TreeNode>(new TreeNode(*this, std::move(text))));
    // The images are set before the peer hears of the node, so it sees them at once.
    node.imageIndex_ = images.image;
    node.selectedIndex_ = images.selected;
    if (TreeViewPeer* peer = TreePeer()) peer->NodeAdded(node);
    return node;
}

TreeNode& TreeView::AddChild(TreeNode* parent, std::string text, NodeImages images) {
    return Attach(parent ? *parent : top_, nullptr, std::move(text), images);
}

TreeNode& TreeView::Insert(TreeNode& before, std::string text, NodeImages images) {
    // The parent may be the top node, so first-level nodes need no case of their own.
    return Attach(*before.parent_, &before, std::move(text), images);
}

// Visits the node and then all below it while they are still linked.
void TreeView::RaiseDeletion(TreeNode& node) {
    if (onDeletion) onDeletion(node);
    for (TreeNode* child = node.GetFirstChild(); child; child = child->GetNextSibling()) RaiseDeletion(*child);
}

void TreeView::Forget(TreeNode& node) {
    for (TreeNode** watched : watches_)
        if (*watched == &node) *watched = nullptr;
    for (TreeNode* child = node.GetFirstChild(); child; child = child->GetNextSibling()) Forget(*child);
}

bool TreeView::IsBelow(const TreeNode& node, const TreeNode& ancestor) {
    for (const TreeNode* p = node.Parent(); p; p = p->Parent())
        if (p == &ancestor) return true;
    return false;
}

void TreeView::Delete(TreeNode& node) {
    RaiseDeletion(node);
    TreeViewPeer* peer = TreePeer();
    if (peer) peer->NodeRemoving(node);
    // Must be worked out before Unlink, as are the watches, while the node still hangs in the
    // tree.
    const bool selectionGoes = selected_ && (selected_ == &node || IsBelow(*selected_, node));
    if (selectionGoes) selected_ = nullptr;
    if (!watches_.empty()) Forget(node);
    TreeNode& parent = *node.parent_;
    // The returned owner is dropped here, which destroys the node and everything below it.
    Unlink(node);
    // A node without children never stays expanded.
    if (!parent.HasChildren()) parent.expanded_ = false;
    if (selectionGoes && peer) peer->SelectionChanged(nullptr);
}

void TreeView::Clear() {
    while (TreeNode* first = GetFirstNode()) Delete(*first);
}

void TreeView::Move(TreeNode& node, TreeNode* before) {
    // The node already stands there; linking it before itself would also break the chain.
    if (before == &node || before == node.GetNextSibling()) return;
    TreeNode& parent = *node.parent_;
    Link(parent, before, Unlink(node));
    if (TreeViewPeer* peer = TreePeer()) peer->NodeMoved(node);
}

// Null clears the selection. Returns false when the handler refuses or deletes the node.
bool TreeView::Select(TreeNode* node) {
    if (node == selected_) return true;
    TreeNode* target = node;
    Watch watch(*this, target);
    bool allow = true;
    if (onChanging) onChanging(node, allow);
    if (!allow || target != node) return false;
    selected_ = target;
    if (TreeViewPeer* peer = TreePeer()) peer->SelectionChanged(target);
    if (onChange) onChange(target);
    return true;
}

bool TreeView::Expand(TreeNode& node) {
    if (!node.HasChildren()) return false;
    TreeNode* target = &node;
    Watch watch(*this, target);
    bool allow = true;
    if (onExpanding) onExpanding(node, allow);
    // The handler may have read the folder again and found nothing below it.
    if (!allow || !target || !target->HasChildren()) return false;
    target->expanded_ = true;
    if (TreeViewPeer* peer = TreePeer()) peer->ExpansionChanged(*target);
    if (onExpanded) onExpanded(*target);
    return true;
}

bool TreeView::Collapse(TreeNode& node) {
    if (!node.HasChildren()) return false;
    TreeNode* target = &node;
    Watch watch(*this, target);
    bool allow = true;
    if (onCollapsing) onCollapsing(node, allow);
    if (!allow || !target) return false;
    target->expanded_ = false;
    if (TreeViewPeer* peer = TreePeer()) peer->ExpansionChanged(*target);
    // A hidden node cannot stay selected, as in the native control.
    if (selected_ && IsBelow(*selected_, *target)) Select(target);
    if (target && onCollapsed) onCollapsed(*target);
    return true;
}

bool TreeView::UserBeginEdit(TreeNode& node) {
    bool allow = true;
    if (onEditing) onEditing(node, allow);
    return allow;
}

void TreeView::UserEndEdit(TreeNode& node, const std::optional<std::string>& text) {
    // No text means that the edit was given up: the node keeps its own and onEdited is not raised.
    if (!text) return;
    std::string edited = *text;
    TreeNode* target = &node;
    Watch watch(*this, target);
    // The handler gets the copy, and the node takes what that holds afterwards, unless the handler
    // deleted the node.
    if (onEdited) onEdited(node, edited);
    if (target) target->SetText(edited);
}

void TreeView::SetIndent(int indent) {
    indent_ = indent;
    NotifyChanged();
}

void TreeView::SetImages(ImageList* images) {
    // Only the pointer is kept, so the list must outlive its use here.
    images_ = images;
    if (TreeViewPeer* peer = TreePeer()) peer->ImagesChanged();
}

void TreeView::AttachTreePeer(TreeViewPeer* peer) {
    treePeer_ = peer;
    if (treePeer_) CreateWnd();
}

}  // namespace oxu::ui
