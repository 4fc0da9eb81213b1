#include "platform/win32/Win32TreeViewPeer.h"

#include <algorithm>
#include <utility>

#include "platform/win32/Boundary.h"

namespace oxu::win32 {

namespace {

constexpr UINT kRunRequests = WM_APP + 1;
constexpr UINT kEndUpdate = WM_APP + 2;
constexpr const wchar_t* kMessagesClass = L"OxuTreeViewMessages";
constexpr DWORD kStyle =
    WS_VISIBLE | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_EDITLABELS | TVS_SHOWSELALWAYS;

const TVITEMW& NewItemOf(const NMHDR& header) { return reinterpret_cast<const NMTREEVIEWW&>(header).itemNew; }

}  // namespace

Win32TreeViewPeer::Win32TreeViewPeer(ui::TreeView& tree, HWND parent, const PeerContext& context)
    : Win32Peer(tree, CreateChild(WC_TREEVIEWW, tree, parent, kStyle, WS_EX_CLIENTEDGE, context, context.nextId()),
                context),
      tree_(tree),
      messages_(CreateMessageWindow(context.instance)) {
    ::SetWindowLongPtrW(messages_.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    // Every name in UTF-16, whatever the parent window asks for.
    Send(TVM_SETUNICODEFORMAT, TRUE, 0);
    BeginUpdate();
    Mirror();
    ImagesChanged();
    for (ui::TreeNode* node = tree_.GetFirstNode(); node; node = node->GetNextSibling()) InsertSubtree(*node);
    SelectionChanged(tree_.Selected());
    // Attached as a tree peer only now that it shows the nodes: the tree may load them at once.
    tree_.AttachTreePeer(this);
}

Win32TreeViewPeer::~Win32TreeViewPeer() {
    tree_.AttachTreePeer(nullptr);
    ::SetWindowLongPtrW(messages_.get(), GWLP_USERDATA, 0);
    ::SendMessageW(Window(), TVM_SETIMAGELIST, TVSIL_NORMAL, 0);
}

HTREEITEM Win32TreeViewPeer::ItemOf(const ui::TreeNode* node) const {
    return node ? static_cast<HTREEITEM>(node->PeerItem()) : nullptr;
}

LRESULT Win32TreeViewPeer::Send(UINT message, WPARAM wParam, LPARAM lParam) {
    ++answering_;
    const LRESULT result = ::SendMessageW(Window(), message, wParam, lParam);
    --answering_;
    return result;
}

void Win32TreeViewPeer::Mirror() { Send(TVM_SETINDENT, static_cast<WPARAM>(Context().scale.ToDevice(tree_.Indent())), 0); }

void Win32TreeViewPeer::Rescaled() {
    Win32Peer::Rescaled();
    Mirror();
    ImagesChanged();
}

void Win32TreeViewPeer::InsertSubtree(ui::TreeNode& node) {
    TVINSERTSTRUCTW insert{};
    insert.hParent = node.Parent() ? ItemOf(node.Parent()) : TVI_ROOT;
    // A node added at the end goes last: naming the item before it costs the control a search.
    if (!node.GetPrevSibling())
        insert.hInsertAfter = TVI_FIRST;
    else if (!node.GetNextSibling())
        insert.hInsertAfter = TVI_LAST;
    else
        insert.hInsertAfter = ItemOf(node.GetPrevSibling());
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
    // The control asks for the text when it needs it (TVN_GETDISPINFO): the node's is the only copy.
    insert.item.pszText = LPSTR_TEXTCALLBACKW;
    insert.item.iImage = node.ImageIndex();
    insert.item.iSelectedImage = node.SelectedIndex();
    insert.item.lParam = reinterpret_cast<LPARAM>(&node);
    const auto item = reinterpret_cast<HTREEITEM>(Send(TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
    node.SetPeerItem(item);
    for (ui::TreeNode* child = node.GetFirstChild(); child; child = child->GetNextSibling()) InsertSubtree(*child);
    if (node.Expanded()) Send(TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(item));
}

void Win32TreeViewPeer::ForgetSubtree(ui::TreeNode& node) {
    node.SetPeerItem(nullptr);
    for (ui::TreeNode* child = node.GetFirstChild(); child; child = child->GetNextSibling())
        ForgetSubtree(*child);
}

// Items come and go in bursts within one handler: the control draws them once
// the program is back at its message loop, not after each one.
void Win32TreeViewPeer::BeginUpdate() {
    if (updating_) return;
    updating_ = true;
    Send(WM_SETREDRAW, FALSE, 0);
    ::PostMessageW(messages_.get(), kEndUpdate, 0, 0);
}

void Win32TreeViewPeer::EndUpdate() {
    updating_ = false;
    Send(WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(Window(), nullptr, TRUE);
}

void Win32TreeViewPeer::NodeAdded(ui::TreeNode& node) {
    BeginUpdate();
    InsertSubtree(node);
}

void Win32TreeViewPeer::NodeRemoving(ui::TreeNode& node) {
    BeginUpdate();
    const auto inSubtree = [&node](const ui::TreeNode* n) {
        for (; n; n = n->Parent())
            if (n == &node) return true;
        return false;
    };
    std::erase_if(requests_, [&](const Request& request) { return inSubtree(request.node); });
    if (inSubtree(editing_)) editing_ = nullptr;
    const HTREEITEM item = ItemOf(&node);
    ForgetSubtree(node);
    Send(TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(item));
}

void Win32TreeViewPeer::NodeChanged(ui::TreeNode& node) {
    TVITEMW item{};
    item.mask = TVIF_HANDLE | TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    item.hItem = ItemOf(&node);
    item.pszText = LPSTR_TEXTCALLBACKW;
    item.iImage = node.ImageIndex();
    item.iSelectedImage = node.SelectedIndex();
    Send(TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
}

// The control cannot move an item: it goes and comes back at its new place.
void Win32TreeViewPeer::NodeMoved(ui::TreeNode& node) {
    BeginUpdate();
    const HTREEITEM item = ItemOf(&node);
    ForgetSubtree(node);
    Send(TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(item));
    InsertSubtree(node);
    SelectionChanged(tree_.Selected());
}

void Win32TreeViewPeer::SelectionChanged(ui::TreeNode* node) {
    Send(TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(ItemOf(node)));
}

void Win32TreeViewPeer::ExpansionChanged(ui::TreeNode& node) {
    Send(TVM_EXPAND, node.Expanded() ? TVE_EXPAND : TVE_COLLAPSE, reinterpret_cast<LPARAM>(ItemOf(&node)));
}

void Win32TreeViewPeer::ImagesChanged() {
    Send(TVM_SETIMAGELIST, TVSIL_NORMAL, 0);
    images_.reset();
    if (!tree_.Images()) return;
    images_ = std::make_unique<Win32ImageList>(*tree_.Images(), Context().instance,
                                               Context().scale.ToDevice(ui::ImageList::kImageSize));
    images_->onReplaced = [this] { ::InvalidateRect(Window(), nullptr, TRUE); };
    Send(TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(images_->Handle()));
}

// The user's actions are refused here and handed to the model, which then
// tells the control what to show.
LRESULT Win32TreeViewPeer::Notify(const NMHDR& header) {
    if (header.code == TVN_GETDISPINFOW) {
        ShowText(header);
        return 0;
    }
    if (answering_) return FALSE;
    switch (header.code) {
        case TVN_SELCHANGINGW:
            Post({Request::Kind::Select, NodeOf(NewItemOf(header)), std::nullopt});
            return TRUE;
        case TVN_ITEMEXPANDINGW: {
            const auto& change = reinterpret_cast<const NMTREEVIEWW&>(header);
            const auto kind = (change.action & TVE_COLLAPSE) ? Request::Kind::Collapse : Request::Kind::Expand;
            Post({kind, NodeOf(change.itemNew), std::nullopt});
            return TRUE;
        }
        case TVN_BEGINLABELEDITW: {
            ui::TreeNode* node = NodeOf(reinterpret_cast<const NMTVDISPINFOW&>(header).item);
            const bool allow = tree_.UserBeginEdit(*node);
            editing_ = allow ? node : nullptr;
            return allow ? FALSE : TRUE;
        }
        case TVN_ENDLABELEDITW: {
            // Wine's control may report the end of one edit twice (after TVM_ENDEDITLABELNOW):
            // the edit ends at the first, and a second rename would move the node again.
            const TVITEMW& item = reinterpret_cast<const NMTVDISPINFOW&>(header).item;
            if (std::exchange(editing_, nullptr) != NodeOf(item) || !item.pszText) return FALSE;
            // A label that is not text (an unpaired surrogate) renames nothing, as a cancelled edit.
            std::string text = Utf8(item.pszText);
            if (!text.empty() || !*item.pszText) Post({Request::Kind::EndEdit, NodeOf(item), std::move(text)});
            return FALSE;
        }
        default:
            return 0;
    }
}

void Win32TreeViewPeer::ShowText(const NMHDR& header) {
    TVITEMW& item = const_cast<NMTVDISPINFOW&>(reinterpret_cast<const NMTVDISPINFOW&>(header)).item;
    if (!(item.mask & TVIF_TEXT) || !item.pszText || item.cchTextMax <= 0) return;
    const std::wstring text = Wide(NodeOf(item)->Text());
    const std::size_t size = std::min(text.size(), static_cast<std::size_t>(item.cchTextMax - 1));
    text.copy(item.pszText, size);
    item.pszText[size] = L'\0';
}

void Win32TreeViewPeer::Post(Request request) {
    if (!request.node) return;
    requests_.push_back(std::move(request));
    ::PostMessageW(messages_.get(), kRunRequests, 0, 0);
}

void Win32TreeViewPeer::RunRequests() {
    while (!requests_.empty()) {
        Request request = std::move(requests_.front());
        requests_.erase(requests_.begin());
        switch (request.kind) {
            case Request::Kind::Select:
                tree_.Select(request.node);
                break;
            case Request::Kind::Expand:
                tree_.Expand(*request.node);
                break;
            case Request::Kind::Collapse:
                tree_.Collapse(*request.node);
                break;
            case Request::Kind::EndEdit:
                tree_.UserEndEdit(*request.node, request.text);
                break;
        }
    }
}

// The peer's own messages go to a window of its own: hooking the control's
// window procedure (SetWindowSubclass) makes every insertion slow under Wine.
HWND Win32TreeViewPeer::CreateMessageWindow(HINSTANCE instance) {
    WNDCLASSW windowClass{};
    if (!::GetClassInfoW(instance, kMessagesClass, &windowClass)) {
        windowClass.lpfnWndProc = MessagesProc;
        windowClass.hInstance = instance;
        windowClass.lpszClassName = kMessagesClass;
        ::RegisterClassW(&windowClass);
    }
    return ::CreateWindowExW(0, kMessagesClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, nullptr);
}

LRESULT CALLBACK Win32TreeViewPeer::MessagesProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* peer = reinterpret_cast<Win32TreeViewPeer*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (peer && message == kRunRequests) {
        peer->RunRequests();
        return 0;
    }
    if (peer && message == kEndUpdate) {
        peer->EndUpdate();
        return 0;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace oxu::win32
