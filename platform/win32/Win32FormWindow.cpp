#include "platform/win32/Win32FormWindow.h"

#include <algorithm>

#include <commctrl.h>

#include "platform/Exceptions.h"
#include "platform/win32/Boundary.h"
#include "platform/ui/Controls.h"

namespace oxu::win32 {

namespace {

constexpr const wchar_t* kFormClass = L"OxuForm";

DWORD StyleOf(ui::BorderStyle border) {
    return border == ui::BorderStyle::Dialog ? WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN
                                             : WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_CLIPCHILDREN;
}

DWORD ExStyleOf(ui::BorderStyle border) {
    return border == ui::BorderStyle::Dialog ? WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT
                                             : WS_EX_TOOLWINDOW | WS_EX_CONTROLPARENT;
}

bool TakesFocus(const ui::Control& c) {
    switch (c.Kind()) {
        case ui::ControlKind::Edit:
        case ui::ControlKind::Button:
        case ui::ControlKind::ComboBox:
        case ui::ControlKind::TreeView:
            return true;
        default:
            return false;
    }
}

std::vector<ui::Control*> InTabOrder(const ui::Control& parent) {
    const auto before = [](const ui::Control* a, const ui::Control* b) {
        return static_cast<unsigned>(a->TabOrder()) < static_cast<unsigned>(b->TabOrder());  // none (-1) last
    };
    // Few children: each goes after those of its tab order, which keeps equal ones in creation order.
    std::vector<ui::Control*> children;
    for (const auto& child : parent.Children())
        children.insert(std::upper_bound(children.begin(), children.end(), child.get(), before), child.get());
    return children;
}

ui::Control* FirstFocusable(const ui::Control& parent) {
    for (ui::Control* child : InTabOrder(parent)) {
        if (!child->Showing()) continue;
        if (TakesFocus(*child)) return child;
        if (ui::Control* inner = FirstFocusable(*child)) return inner;
    }
    return nullptr;
}

ui::Button* FindButton(const ui::Control& parent, ui::ButtonRole role) {
    for (const auto& child : parent.Children()) {
        if (child->Kind() == ui::ControlKind::Button && child->Showing() &&
            static_cast<ui::Button&>(*child).Role() == role)
            return static_cast<ui::Button*>(child.get());
        if (ui::Button* inner = FindButton(*child, role)) return inner;
    }
    return nullptr;
}

}  // namespace

// Once a process, at its first window: a silent run makes none, and so loads
// no common controls or themes and registers no window class.
void Win32FormWindow::PrepareWindowClasses(HINSTANCE instance) {
    static bool prepared = false;
    if (prepared) return;
    prepared = true;
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS | ICC_TREEVIEW_CLASSES};
    ::InitCommonControlsEx(&controls);
    WNDCLASSW wc{};
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = instance;
    wc.hIcon = ::LoadIconW(instance, L"MAINICON");
    wc.hCursor = ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kFormClass;
    ::RegisterClassW(&wc);
    RegisterContainerClass(instance);
}

Win32FormWindow::Win32FormWindow(ui::Form& form, Application& application, HINSTANCE instance, HWND owner)
    : form_(form), application_(application), instance_(instance) {
    PrepareWindowClasses(instance);
    const ui::TextFont& text = form.Font();
    font_.reset(::CreateFontW(text.height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                              OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                              win32::Wide(text.name).c_str()));
    const RECT outer = OuterRectFor(form.Width(), form.Height());
    const int width = outer.right - outer.left;
    const int height = outer.bottom - outer.top;
    const int left = (::GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    const int top = (::GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    window_.reset(::CreateWindowExW(ExStyleOf(form.Border()), kFormClass, win32::Wide(form.Caption()).c_str(),
                                    StyleOf(form.Border()), left, top, width, height, owner, nullptr, instance,
                                    this));
    if (!window_) throw Exception("cannot create the window of " + form.Name());
    form_.AttachPeer(this);
    CreatePeers(form_, Window());
    // The size message sent while the window was made came before the peers.
    ReportSize();
}

Win32FormWindow::~Win32FormWindow() {
    form_.AttachPeer(nullptr);
    ::SetWindowLongPtrW(Window(), GWLP_USERDATA, 0);
    // Children go before the window that holds them.
    while (!peers_.empty()) peers_.pop_back();
}

RECT Win32FormWindow::OuterRectFor(int width, int height) const {
    RECT r{0, 0, width, height};
    if (form_.Border() == ui::BorderStyle::Dialog)
        ::AdjustWindowRectEx(&r, StyleOf(form_.Border()), FALSE, ExStyleOf(form_.Border()));
    return r;
}

void Win32FormWindow::CreatePeers(ui::Control& parent, HWND parentWindow) {
    for (ui::Control* child : InTabOrder(parent)) {
        PeerContext context{instance_, static_cast<HFONT>(font_.get()), application_, [this] { return nextId_++; }};
        auto peer = CreatePeer(*child, parentWindow, context);
        Win32Peer* created = peer.get();
        const auto index = static_cast<std::size_t>(::GetDlgCtrlID(created->Window()) - kFirstId);
        if (index >= byId_.size()) byId_.resize(index + 1);
        byId_[index] = created;
        peers_.push_back(std::move(peer));
        CreatePeers(*child, created->ChildParent());
    }
}

void Win32FormWindow::Show() {
    ::ShowWindow(Window(), SW_SHOW);
    ::UpdateWindow(Window());
    FocusFirstControl();
}

void Win32FormWindow::FocusFirstControl() {
    ui::Control* first = FirstFocusable(form_);
    Win32Peer* peer = first ? PeerOf(*first) : nullptr;
    ::SetFocus(peer ? peer->Window() : Window());
}

void Win32FormWindow::ReportSize() {
    RECT outer{};
    ::GetWindowRect(Window(), &outer);
    RECT client{};
    ::GetClientRect(Window(), &client);
    const bool dialog = form_.Border() == ui::BorderStyle::Dialog;
    const int width = dialog ? client.right : outer.right - outer.left;
    const int height = dialog ? client.bottom : outer.bottom - outer.top;
    application_.Dispatch([&] { form_.WindowSized(width, height); });
    LayoutAlignedChildren();
}

void Win32FormWindow::LayoutAlignedChildren() {
    RECT client{};
    ::GetClientRect(Window(), &client);
    int top = 0;
    int bottom = client.bottom;
    for (const auto& child : form_.Children()) {
        const ui::Rect& b = child->Bounds();
        if (child->GetAlign() == ui::Align::Top) {
            child->SetBounds({0, top, client.right, b.height});
            top += b.height;
        } else if (child->GetAlign() == ui::Align::Bottom) {
            child->SetBounds({0, bottom - b.height, client.right, b.height});
            bottom -= b.height;
        }
    }
    for (const auto& child : form_.Children())
        if (child->GetAlign() == ui::Align::Client) child->SetBounds({0, top, client.right, bottom - top});
}

void Win32FormWindow::StateChanged() {
    SetTextIfChanged(Window(), form_.Caption());
    const RECT wanted = OuterRectFor(form_.Width(), form_.Height());
    RECT now{};
    ::GetWindowRect(Window(), &now);
    if (now.right - now.left != wanted.right - wanted.left || now.bottom - now.top != wanted.bottom - wanted.top)
        ::SetWindowPos(Window(), nullptr, 0, 0, wanted.right - wanted.left, wanted.bottom - wanted.top,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32FormWindow::Repaint() { ::RedrawWindow(Window(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN); }

ui::Button* Win32FormWindow::VisibleButton(ui::ButtonRole role) const { return FindButton(form_, role); }

Win32Peer* Win32FormWindow::PeerById(int id) const {
    const auto index = static_cast<std::size_t>(id - kFirstId);
    return id >= kFirstId && index < byId_.size() ? byId_[index] : nullptr;
}

LRESULT CALLBACK Win32FormWindow::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<Win32FormWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self || !self->window_) return ::DefWindowProcW(window, message, wParam, lParam);
    return self->Handle(message, wParam, lParam);
}

LRESULT Win32FormWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND: {
            const int id = LOWORD(wParam);
            if (id == IDOK || id == IDCANCEL) {
                ui::Button* button = VisibleButton(id == IDOK ? ui::ButtonRole::Default : ui::ButtonRole::Cancel);
                if (button) application_.Dispatch([button] { button->Click(); });
            } else if (Win32Peer* peer = PeerById(id)) {
                peer->Command(HIWORD(wParam));
            }
            return 0;
        }
        case kFocusFirstControl:
            FocusFirstControl();
            return 0;
        case WM_NOTIFY: {
            const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
            if (Win32Peer* peer = PeerById(static_cast<int>(header.idFrom))) return peer->Notify(header);
            return 0;
        }
        case DM_GETDEFID: {
            ui::Button* button = VisibleButton(ui::ButtonRole::Default);
            Win32Peer* peer = button ? PeerOf(*button) : nullptr;
            return peer ? MAKELRESULT(::GetDlgCtrlID(peer->Window()), DC_HASDEFID) : 0;
        }
        case WM_CLOSE:
            application_.Dispatch([this] { form_.Close(); });
            return 0;
        case WM_ACTIVATE:
            if (LOWORD(wParam) != WA_INACTIVE) application_.Dispatch([this] { form_.Activate(); });
            break;
        case WM_SIZE:
            ReportSize();
            return 0;
        default:
            break;
    }
    return ::DefWindowProcW(Window(), message, wParam, lParam);
}

}  // namespace oxu::win32
