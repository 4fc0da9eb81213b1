/*
 * Questions a tree view in another process through window messages, lending it memory in its own
 * process wherever a message needs a pointer. The constructor opens that process, settles its
 * pointer size and allocates one buffer. Text and TextRect write a request there, send the message
 * and read the answer back, so each call overwrites what the one before left. Moving between items
 * and reading the expanded state need only message parameters and results, and so work without the
 * buffer.
 */
#include "tests/e2e/RemoteTreeView.h"

#include <cstdint>
#include <cstring>

#include "platform/Text.h"
#include "platform/win32/Boundary.h"

namespace oxu::e2e {

namespace {
constexpr SIZE_T kBufferSize = 4096;
constexpr SIZE_T kTextOffset = 512;  // where the text goes, past the item record

// TVITEMW with the other process's pointer size: with 4-byte pointers it is
// the 32-bit record, with 8-byte ones the 64-bit record and its padding.
template <typename Pointer>
struct TreeItemRecord {
    UINT mask;
    Pointer hItem;
    UINT state;
    UINT stateMask;
    Pointer pszText;
    int cchTextMax;
    int iImage;
    int iSelectedImage;
    int cChildren;
    Pointer lParam;
};
// Ten 4-byte fields make 40. With 8-byte pointers, 4 bytes of padding follow mask so that hItem is
// aligned, and the three pointers take 24 bytes: 56 in all.
static_assert(sizeof(TreeItemRecord<std::uint32_t>) == 40);
static_assert(sizeof(TreeItemRecord<std::uint64_t>) == 56);
}  // namespace

RemoteTreeView::RemoteTreeView(HWND tree) : tree_(tree) {
    DWORD pid = 0;
    ::GetWindowThreadProcessId(tree, &pid);
    process_ = ::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
    // buffer_ then stays null, which makes Text return an empty string and TextRect nothing.
    if (!process_) return;
    BOOL wow64 = FALSE;
    // A 32-bit build takes the other process for 32-bit too; a 64-bit build asks whether it runs
    // under WOW64.
    remote32Bit_ = sizeof(void*) == 4 || (::IsWow64Process(process_, &wow64) && wow64);
    buffer_ = ::VirtualAllocEx(process_, nullptr, kBufferSize, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
}

RemoteTreeView::~RemoteTreeView() {
    // MEM_RELEASE demands a size of 0, and the memory must go while the process handle is still
    // open.
    if (buffer_) ::VirtualFreeEx(process_, buffer_, 0, MEM_RELEASE);
    if (process_) ::CloseHandle(process_);
}

HTREEITEM RemoteTreeView::Next(HTREEITEM item, UINT relation) const {
    return reinterpret_cast<HTREEITEM>(
        ::SendMessageA(tree_, TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(item)));
}

HTREEITEM RemoteTreeView::FindChild(HTREEITEM parent, const std::string& text) const {
    for (HTREEITEM item = FirstChild(parent); item; item = NextSibling(item))
        if (SameTextIgnoringCase(Text(item), text)) return item;
    return nullptr;
}

template <typename Pointer>
bool RemoteTreeView::RequestText(HTREEITEM item, wchar_t* remoteText) const {
    TreeItemRecord<Pointer> request{};
    request.mask = TVIF_HANDLE | TVIF_TEXT;
    // Narrowing to 32 bits loses nothing: a handle or address from a 32-bit process fits in them.
    request.hItem = static_cast<Pointer>(reinterpret_cast<std::uintptr_t>(item));
    request.pszText = static_cast<Pointer>(reinterpret_cast<std::uintptr_t>(remoteText));
    // Counted in characters, not bytes: (4096 - 512) / 2 = 1792.
    request.cchTextMax = static_cast<int>((kBufferSize - kTextOffset) / sizeof(wchar_t));
    if (!::WriteProcessMemory(process_, buffer_, &request, sizeof request, nullptr)) return false;
    ::SendMessageW(tree_, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(buffer_));
    return true;
}

std::string RemoteTreeView::Text(HTREEITEM item) const {
    if (!buffer_ || !item) return {};
    auto* remoteText = reinterpret_cast<wchar_t*>(static_cast<char*>(buffer_) + kTextOffset);
    const bool requested = remote32Bit_ ? RequestText<std::uint32_t>(item, remoteText)
                                        : RequestText<std::uint64_t>(item, remoteText);
    if (!requested) return {};
    // The array starts zeroed and the read stops one character short of its end, so the text is
    // terminated even if the control filled all its room.
    wchar_t text[(kBufferSize - kTextOffset) / sizeof(wchar_t)] = {};
    ::ReadProcessMemory(process_, remoteText, text, sizeof text - sizeof(wchar_t), nullptr);
    return win32::Utf8(text);
}

bool RemoteTreeView::Expanded(HTREEITEM item) const {
    return (::SendMessageA(tree_, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item), TVIS_EXPANDED) &
            TVIS_EXPANDED) != 0;
}

// Also empty when the control gives no rectangle, as for an item under a collapsed parent.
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
