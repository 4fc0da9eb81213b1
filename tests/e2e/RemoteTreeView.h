#pragma once
// Reads a tree view control of another process: its items, their texts and
// states, and where they are shown. Texts and rectangles pass through a
// buffer in the other process, as the control only writes to its own memory,
// in the item record's layout of that process's bitness.
#include <optional>
#include <string>

#include "tests/e2e/WindowDriver.h"

#include <commctrl.h>

namespace oxu::e2e {

class RemoteTreeView {
public:
    explicit RemoteTreeView(HWND tree);
    ~RemoteTreeView();
    RemoteTreeView(const RemoteTreeView&) = delete;
    RemoteTreeView& operator=(const RemoteTreeView&) = delete;

    HWND Window() const { return tree_; }
    HTREEITEM Selected() const { return Next(nullptr, TVGN_CARET); }
    HTREEITEM FirstRoot() const { return Next(nullptr, TVGN_ROOT); }
    HTREEITEM Parent(HTREEITEM item) const { return Next(item, TVGN_PARENT); }
    HTREEITEM FirstChild(HTREEITEM item) const { return Next(item, TVGN_CHILD); }
    HTREEITEM NextSibling(HTREEITEM item) const { return Next(item, TVGN_NEXT); }
    // The first child whose text equals text ignoring case; null when none.
    HTREEITEM FindChild(HTREEITEM parent, const std::string& text) const;

    std::string Text(HTREEITEM item) const;
    bool Expanded(HTREEITEM item) const;
    // The item's text area in the control's client coordinates.
    std::optional<RECT> TextRect(HTREEITEM item) const;

private:
    HTREEITEM Next(HTREEITEM item, UINT relation) const;

    HWND tree_;
    template <typename Pointer>
    bool RequestText(HTREEITEM item, wchar_t* remoteText) const;

    HANDLE process_ = nullptr;
    bool remote32Bit_ = false;
    void* buffer_ = nullptr;  // in the other process
};

}  // namespace oxu::e2e
