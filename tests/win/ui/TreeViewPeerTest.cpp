// The tree's label edits in the native control under Wine: however the end of
// an edit is reported, the model renames once, and only to a text.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/win32/Win32Api.h"  // before commctrl.h

#include <commctrl.h>

#include "platform/ui/Form.h"
#include "platform/ui/TreeView.h"
#include "platform/win32/Win32Application.h"
#include "platform/win32/Win32FormWindow.h"
#include "platform/win32/Win32TreeViewPeer.h"

namespace oxu::win32 {
namespace {

// "abc" and "b" in a tree in a real window, with every rename the model is asked for.
class EditedTree {
public:
    EditedTree() : form_("Form", "tree", ui::BorderStyle::Dialog, 300, 200) {
        tree_ = &form_.Add(std::make_unique<ui::TreeView>("Tree", ui::Rect{8, 8, 280, 180}, 0));
        tree_->AddChild(nullptr, "abc");
        b_ = &tree_->AddChild(nullptr, "b");
        tree_->onEdited = [this](ui::TreeNode&, std::string& text) { renames.push_back(text); };
        window_.emplace(form_, ::GetModuleHandleW(nullptr), nullptr);
    }

    HWND Tree() const { return PeerOf(*tree_)->Window(); }
    HTREEITEM ItemOfB() const { return static_cast<Win32TreeViewPeer*>(PeerOf(*tree_))->ItemOf(b_); }

    // The user starts editing "b" and types `text`.
    void EditB(const std::wstring& text) const {
        ASSERT_NE(::SendMessageW(Tree(), TVM_EDITLABELW, 0, reinterpret_cast<LPARAM>(ItemOfB())), 0);
        const auto edit = reinterpret_cast<HWND>(::SendMessageW(Tree(), TVM_GETEDITCONTROL, 0, 0));
        ASSERT_NE(edit, nullptr);
        ::SetWindowTextW(edit, text.c_str());
    }

    // The control's notification that the edit of "b" ended with `text`, as its parent receives it.
    void ReportEnd(std::wstring text) const {
        NMTVDISPINFOW end{};
        end.hdr.hwndFrom = Tree();
        end.hdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(Tree()));
        end.hdr.code = TVN_ENDLABELEDITW;
        end.item.mask = TVIF_HANDLE | TVIF_PARAM | TVIF_TEXT;
        end.item.hItem = ItemOfB();
        end.item.lParam = reinterpret_cast<LPARAM>(b_);
        end.item.pszText = text.data();
        ::SendMessageW(::GetParent(Tree()), WM_NOTIFY, end.hdr.idFrom, reinterpret_cast<LPARAM>(&end));
    }

    void EndNow(bool cancel) const { ::SendMessageW(Tree(), TVM_ENDEDITLABELNOW, cancel, 0); }
    void HandleMessages() { application_.ProcessMessages(); }

    std::vector<std::string> renames;

private:
    Win32Application application_{::GetModuleHandleW(nullptr)};
    ui::Form form_;
    ui::TreeView* tree_;
    ui::TreeNode* b_;
    std::optional<Win32FormWindow> window_;  // after the nodes are in the tree
};

TEST(TreeViewPeer, OneLabelEditRenamesOnceAndOnlyToAText) {
    struct Case {
        const char* what;
        std::function<void(EditedTree&)> end;
        std::vector<std::string> renames;
    };
    const Case cases[] = {
        // Wine reports the end of TVM_ENDEDITLABELNOW twice.
        {"ended by the program", [](EditedTree& t) { t.EndNow(false); }, {"ABC"}},
        {"end reported twice",
         [](EditedTree& t) {
             t.ReportEnd(L"ABC");
             t.ReportEnd(L"ABC");
             t.EndNow(true);
         },
         {"ABC"}},
        {"a label that is not text", [](EditedTree& t) { t.ReportEnd(L"A\xD800" L"B"); t.EndNow(true); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditedTree tree;
        tree.EditB(L"ABC");
        c.end(tree);
        tree.HandleMessages();
        EXPECT_EQ(tree.renames, c.renames);
    }
}

}  // namespace
}  // namespace oxu::win32
