#pragma once
// The native tree view (SysTreeView32) of a ui::TreeView. The model rules:
// the control shows its nodes, and the user's clicks, keys and label edits
// become requests to the model, which raises the notifications and tells the
// control what changed. A request runs after the control's own notification
// has returned, so that the model may add and delete items freely.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/TreeView.h"
#include "platform/win32/Win32ControlPeers.h"
#include "platform/win32/Win32ImageList.h"

#include <commctrl.h>

namespace oxu::win32 {

class Win32TreeViewPeer : public Win32Peer, public ui::TreeViewPeer {
public:
    Win32TreeViewPeer(ui::TreeView& tree, HWND parent, const PeerContext& context);
    ~Win32TreeViewPeer() override;

    LRESULT Notify(const NMHDR& header) override;
    void Rescaled() override;

    void NodeAdded(ui::TreeNode& node) override;
    void NodeRemoving(ui::TreeNode& node) override;
    void NodeChanged(ui::TreeNode& node) override;
    void NodeMoved(ui::TreeNode& node) override;
    void SelectionChanged(ui::TreeNode* node) override;
    void ExpansionChanged(ui::TreeNode& node) override;
    void ImagesChanged() override;

    // The item that shows a node; null for none.
    HTREEITEM ItemOf(const ui::TreeNode* node) const;

private:
    struct Request {
        enum class Kind { Select, Expand, Collapse, EndEdit } kind;
        ui::TreeNode* node;
        std::optional<std::string> text;
    };

    void Mirror() override;
    static HWND CreateMessageWindow(HINSTANCE instance);
    static LRESULT CALLBACK MessagesProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    void BeginUpdate();
    void EndUpdate();
    void InsertSubtree(ui::TreeNode& node);
    void ForgetSubtree(ui::TreeNode& node);
    // Answers the control's question for an item's text.
    void ShowText(const NMHDR& header);
    void Post(Request request);
    void RunRequests();
    static ui::TreeNode* NodeOf(const TVITEMW& item) { return reinterpret_cast<ui::TreeNode*>(item.lParam); }
    // Sends a message whose notifications are the control answering the model.
    LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam);

    ui::TreeView& tree_;
    UniqueWindow messages_;  // where the peer posts to itself
    std::unique_ptr<Win32ImageList> images_;
    std::vector<Request> requests_;  // a few at most
    int answering_ = 0;  // inside Send
    bool updating_ = false;  // drawing held until the message loop runs again
    ui::TreeNode* editing_ = nullptr;  // whose label edit the model allowed, until it ends
};

}  // namespace oxu::win32
