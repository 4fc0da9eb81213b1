#include "tests/e2e/RemoteTreeView.h"

#include <cstring>

namespace oxu::e2e {

namespace {
constexpr SIZE_T kBufferSize = 4096;
constexpr SIZE_T kTextOffset = 512;  // where the text goes, past the item record
}  // namespace

RemoteTreeView::RemoteTreeView(HWND tree) : tree_(tree) {
    DWORD pid = 0;
    ::GetWindowThreadProcessId(tree, &pid);
    process_ = ::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
    if (process_)
        buffer_ = ::VirtualAllocEx(process_, nullptr, kBufferSize, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
}

RemoteTreeView::~RemoteTreeView() {
    if (buffer_) ::VirtualFreeEx(process_, buffer_, 0, MEM_RELEASE);
    if (process_) ::CloseHandle(process_);
}

HTREEITEM RemoteTreeView::Next(HTREEITEM item, UINT relation) const {
    return reinterpret_cast<HTREEITEM>(
        ::SendMessageA(tree_, TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(item)));
}

HTREEITEM RemoteTreeView::FindChild(HTREEITEM parent, const std::string& text) const {
    for (HTREEITEM item = FirstChild(parent); item; item = NextSibling(item))
        if (::lstrcmpiA(Text(item).c_str(), text.c_str()) == 0) return item;
    return nullptr;
}

std::string RemoteTreeView::Text(HTREEITEM item) const {
    if (!buffer_ || !item) return {};
    char* remoteText = static_cast<char*>(buffer_) + kTextOffset;
    TVITEMA request{};
    request.mask = TVIF_HANDLE | TVIF_TEXT;
    request.hItem = item;
    request.pszText = remoteText;
    request.cchTextMax = static_cast<int>(kBufferSize - kTextOffset);
    if (!::WriteProcessMemory(process_, buffer_, &request, sizeof request, nullptr)) return {};
    ::SendMessageA(tree_, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(buffer_));
    char text[kBufferSize - kTextOffset] = {};
    ::ReadProcessMemory(process_, remoteText, text, sizeof text - 1, nullptr);
    return text;
}

bool RemoteTreeView::Expanded(HTREEITEM item) const {
    return (::SendMessageA(tree_, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item), TVIS_EXPANDED) &
            TVIS_EXPANDED) != 0;
}

std::optional<RECT> RemoteTreeView::TextRect(HTREEITEM item) const {
    if (!buffer_) return std::nullopt;
    RECT rect{};
    std::memcpy(&rect, &item, sizeof item);  // the control reads the item from the rectangle's place
    if (!::WriteProcessMemory(process_, buffer_, &rect, sizeof rect, nullptr)) return std::nullopt;
    if (!::SendMessageA(tree_, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(buffer_))) return std::nullopt;
    ::ReadProcessMemory(process_, buffer_, &rect, sizeof rect, nullptr);
    return rect;
}

}  // namespace oxu::e2e
