#include "platform/ui/TreeView.h"

#include <algorithm>
#include <iterator>

namespace oxu::ui {

TreeNode::TreeNode(TreeView& owner, TreeNode* parent, std::string text)
    : owner_(owner), parent_(parent), text_(std::move(text)), childrenStamp_(++owner.lastStamp_) {}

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

TreeNode* TreeNode::Parent() const { return parent_ && parent_->parent_ ? parent_ : nullptr; }

TreeNode* TreeNode::GetFirstChild() const { return children_.empty() ? nullptr : children_.front().get(); }

TreeNode* TreeNode::GetLastChild() const { return children_.empty() ? nullptr : children_.back().get(); }

TreeNode* TreeNode::GetNextSibling() const {
    const auto next = std::next(place_);
    return next == parent_->children_.end() ? nullptr : next->get();
}

TreeNode* TreeNode::GetPrevSibling() const {
    return place_ == parent_->children_.begin() ? nullptr : std::prev(place_)->get();
}

int TreeNode::Level() const {
    int level = 0;
    for (const TreeNode* p = Parent(); p; p = p->Parent()) ++level;
    return level;
}

bool TreeNode::IsVisible() const {
    for (const TreeNode* p = Parent(); p; p = p->Parent())
        if (!p->expanded_) return false;
    return true;
}

bool TreeNode::Selected() const { return owner_.selected_ == this; }

TreeView::Watch::Watch(TreeView& tree, TreeNode*& node) : tree_(tree) { tree_.watches_.push_back(&node); }

TreeView::Watch::~Watch() { tree_.watches_.pop_back(); }

TreeView::TreeView(std::string name, Rect bounds, int tabOrder)
    : Control(ControlKind::TreeView, std::move(name), bounds, tabOrder), top_(*this, nullptr, "") {}

TreeView::~TreeView() = default;

TreeNode* TreeView::GetFirstNode() const { return top_.GetFirstChild(); }

TreeNode& TreeView::Attach(TreeNode& parent, TreeNode::Children::iterator before, const std::string& text) {
    auto place = parent.children_.insert(before, std::unique_ptr<TreeNode>(new TreeNode(*this, &parent, text)));
    TreeNode& node = **place;
    node.place_ = place;
    Touch(parent);
    if (TreeViewPeer* peer = TreePeer()) peer->NodeAdded(node);
    return node;
}

TreeNode& TreeView::AddChild(TreeNode* parent, const std::string& text) {
    TreeNode& under = parent ? *parent : top_;
    return Attach(under, under.children_.end(), text);
}

TreeNode& TreeView::Insert(TreeNode& before, const std::string& text) {
    return Attach(*before.parent_, before.place_, text);
}

void TreeView::RaiseDeletion(TreeNode& node) {
    if (onDeletion) onDeletion(node);
    for (auto& child : node.children_) RaiseDeletion(*child);
}

void TreeView::Forget(TreeNode& node) {
    for (TreeNode** watched : watches_)
        if (*watched == &node) *watched = nullptr;
    for (auto& child : node.children_) Forget(*child);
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
    const bool selectionGoes = selected_ && (selected_ == &node || IsBelow(*selected_, node));
    if (selectionGoes) selected_ = nullptr;
    if (!watches_.empty()) Forget(node);
    TreeNode& parent = *node.parent_;
    parent.children_.erase(node.place_);
    if (parent.children_.empty()) parent.expanded_ = false;
    Touch(parent);
    if (selectionGoes && peer) peer->SelectionChanged(nullptr);
}

void TreeView::Clear() {
    while (TreeNode* first = GetFirstNode()) Delete(*first);
}

void TreeView::Move(TreeNode& node, TreeNode* before) {
    TreeNode& parent = *node.parent_;
    const auto target = before ? before->place_ : parent.children_.end();
    if (target == node.place_ || target == std::next(node.place_)) return;
    parent.children_.splice(target, parent.children_, node.place_);
    Touch(parent);
    if (TreeViewPeer* peer = TreePeer()) peer->NodeMoved(node);
}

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
    if (!text) return;
    std::string edited = *text;
    TreeNode* target = &node;
    Watch watch(*this, target);
    if (onEdited) onEdited(node, edited);
    if (target) target->SetText(edited);
}

void TreeView::SetIndent(int indent) {
    indent_ = indent;
    NotifyChanged();
}

void TreeView::SetImages(ImageList* images) {
    images_ = images;
    if (TreeViewPeer* peer = TreePeer()) peer->ImagesChanged();
}

void TreeView::AttachPeer(ControlPeer* peer) {
    Control::AttachPeer(peer);
    treePeer_ = dynamic_cast<TreeViewPeer*>(peer);
    if (treePeer_) CreateWnd();
}

}  // namespace oxu::ui
