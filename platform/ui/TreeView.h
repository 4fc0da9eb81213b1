#pragma once
// A tree view as plain state: nodes with text and images, the selection and
// the expansion. Programmatic changes raise the same notifications that the
// native control raises for the user's actions, so the logic on top sees one
// behaviour with or without a window: changing before change, with a veto;
// expanding and expanded (collapsing and collapsed) for every node that has
// children, even one already in that state, and nothing for a node without;
// deletion while the node is still attached.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Callback.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageList.h"

namespace oxu::ui {

class TreeView;

class TreeNode {
public:
    ~TreeNode();
    TreeNode(const TreeNode&) = delete;
    TreeNode& operator=(const TreeNode&) = delete;

    const std::string& Text() const { return text_; }
    void SetText(const std::string& text);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int index);
    int SelectedIndex() const { return selectedIndex_; }  // the image shown while selected
    void SetSelectedIndex(int index);

    TreeNode* Parent() const;  // null for a root node
    TreeNode* GetFirstChild() const { return firstChild_.get(); }
    TreeNode* GetLastChild() const { return lastChild_; }
    TreeNode* GetNextSibling() const { return next_.get(); }
    TreeNode* GetPrevSibling() const { return prev_; }
    bool HasChildren() const { return firstChild_ != nullptr; }
    std::size_t Count() const { return count_; }
    // Changes whenever a child is added, removed, moved or renamed; never repeats.
    std::uint64_t ChildrenStamp() const { return childrenStamp_; }
    int Level() const;  // 0 for a root node
    bool Expanded() const { return expanded_; }
    bool IsVisible() const;  // every node above it is expanded
    bool Selected() const;
    TreeView& Owner() const { return owner_; }
    // The native control's item that shows this node, kept there by the tree's
    // peer, which so finds it without an index of its own; null for none.
    void* PeerItem() const { return peerItem_; }
    void SetPeerItem(void* item) { peerItem_ = item; }

private:
    friend class TreeView;

    TreeNode(TreeView& owner, std::string text);
    // The link that owns this node: its previous sibling's, or its parent's first-child link.
    std::unique_ptr<TreeNode>& OwningSlot();

    TreeView& owner_;
    TreeNode* parent_ = nullptr;  // the tree's hidden top for root nodes, null for the top itself
    // Siblings form a list that owns each node through its predecessor.
    TreeNode* prev_ = nullptr;
    std::unique_ptr<TreeNode> next_;
    std::unique_ptr<TreeNode> firstChild_;
    TreeNode* lastChild_ = nullptr;
    std::size_t count_ = 0;
    std::string text_;
    int imageIndex_ = -1;
    int selectedIndex_ = -1;
    bool expanded_ = false;
    std::uint64_t childrenStamp_;
    void* peerItem_ = nullptr;
};

// What the native control of a tree view is told, beside what every peer is:
// its peer (a ControlPeer) implements this too. It shows the nodes as they
// are when it attaches and is told of every change after that.
class TreeViewPeer {
public:
    virtual ~TreeViewPeer() = default;
    virtual void NodeAdded(TreeNode& node) = 0;     // at its place among its siblings
    virtual void NodeRemoving(TreeNode& node) = 0;  // about to go, with its subtree
    virtual void NodeChanged(TreeNode& node) = 0;   // text or images
    virtual void NodeMoved(TreeNode& node) = 0;     // now at its new place, subtree and state kept
    virtual void SelectionChanged(TreeNode* node) = 0;
    virtual void ExpansionChanged(TreeNode& node) = 0;
    virtual void ImagesChanged() = 0;  // another image list was set
};

// A new node's image and selected image; -1 is none.
struct NodeImages {
    int image = -1;
    int selected = -1;
};

class TreeView : public Control {
public:
    static constexpr ControlKind kKind = ControlKind::TreeView;
    TreeView(std::string name, Rect bounds, int tabOrder);
    // Removes the nodes without notifications: whoever listened may be gone.
    ~TreeView() override;

    TreeNode* GetFirstNode() const;
    // Adds a node after the children of parent; a null parent means the root level.
    TreeNode& AddChild(TreeNode* parent, std::string text, NodeImages images = {});
    // Inserts a node immediately before a node, under the same parent.
    TreeNode& Insert(TreeNode& before, std::string text, NodeImages images = {});
    // Removes a node with its subtree; each node raises deletion first.
    void Delete(TreeNode& node);
    void Clear();
    // Moves a node among its siblings before another one, or to the end when
    // before is null; it keeps its subtree, text, images and selection.
    void Move(TreeNode& node, TreeNode* before);

    TreeNode* Selected() const { return selected_; }
    // Raises changing and, unless vetoed, selects and raises change. False when
    // the selection did not move there; selecting the selected node does nothing.
    bool Select(TreeNode* node);
    // Not recursive. False when the node has no children or the change was vetoed.
    // Collapsing a node above the selection selects that node.
    bool Expand(TreeNode& node);
    bool Collapse(TreeNode& node);

    // The user's label edit: whether it may start, and how it ended (no text:
    // cancelled). An edit that ends with a text raises edited, then the node
    // takes the text as the handler left it.
    bool UserBeginEdit(TreeNode& node);
    void UserEndEdit(TreeNode& node, const std::optional<std::string>& text);

    int Indent() const { return indent_; }
    void SetIndent(int indent);
    ImageList* Images() const { return images_; }
    void SetImages(ImageList* images);

    // Attaching the native control is the creation of the window (CreateWnd).
    void AttachTreePeer(TreeViewPeer* peer);

    Callback<void(TreeNode* node, bool& allowChange)> onChanging;
    Callback<void(TreeNode* node)> onChange;
    Callback<void(TreeNode& node, bool& allowExpansion)> onExpanding;
    Callback<void(TreeNode& node)> onExpanded;
    Callback<void(TreeNode& node, bool& allowCollapse)> onCollapsing;
    Callback<void(TreeNode& node)> onCollapsed;
    Callback<void(TreeNode& node)> onDeletion;
    Callback<void(TreeNode& node, bool& allowEdit)> onEditing;
    Callback<void(TreeNode& node, std::string& text)> onEdited;

protected:
    // The native window now exists and shows the nodes.
    virtual void CreateWnd() {}

private:
    friend class TreeNode;

    // Keeps a node pointer that a handler might delete meanwhile: it becomes null.
    class Watch {
    public:
        Watch(TreeView& tree, TreeNode*& node);
        ~Watch();
        Watch(const Watch&) = delete;
        Watch& operator=(const Watch&) = delete;

    private:
        TreeView& tree_;
    };

    // Links a node under parent before a child of it, or last when before is null.
    TreeNode& Link(TreeNode& parent, TreeNode* before, std::unique_ptr<TreeNode> node);
    std::unique_ptr<TreeNode> Unlink(TreeNode& node);
    TreeNode& Attach(TreeNode& parent, TreeNode* before, std::string text, NodeImages images);
    void RaiseDeletion(TreeNode& node);
    void Forget(TreeNode& node);
    void Touch(TreeNode& parent) { parent.childrenStamp_ = ++lastStamp_; }
    TreeViewPeer* TreePeer() const { return treePeer_; }
    static bool IsBelow(const TreeNode& node, const TreeNode& ancestor);

    std::uint64_t lastStamp_ = 0;
    TreeNode top_;
    TreeNode* selected_ = nullptr;
    std::vector<TreeNode**> watches_;
    int indent_ = 19;
    ImageList* images_ = nullptr;
    TreeViewPeer* treePeer_ = nullptr;
};

}  // namespace oxu::ui
