/*
 * Gives a form a native top-level window with a peer for its controls, and keeps form and window
 * in step. The constructor grows the form to its texts, makes the window hidden, creates the peers
 * and reports the size; Show then displays it. Messages reach WindowProc, which finds the object
 * in the window's user data and passes them to Handle, which turns to a peer by control id or to
 * the form. The form counts in design units, and context_.scale converts them to and from device
 * pixels.
 */
#include "platform/win32/Win32FormWindow.h"

#include <algorithm>
#include <iterator>

#include <commctrl.h>

#include "platform/FaultEnding.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FormLayout.h"
#include "platform/ui/LanguageLook.h"
#include "platform/win32/Boundary.h"
#include "platform/win32/Win32Dpi.h"
#include "platform/win32/Win32ScreenReaderNames.h"

namespace oxu::win32 {

namespace {

constexpr const wchar_t* kFormClass = L"OxuForm";

// Neither style has WS_VISIBLE, so the window stays hidden until Show. OuterSizeFor computes the
// frame from the same style, so window and calculation must both take it from here.
DWORD StyleOf(ui::BorderStyle border) {
    return border == ui::BorderStyle::Dialog ? WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN
                                             : WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_CLIPCHILDREN;
}

// A form in a language written from right to left is mirrored, and its
// controls with it: they take the layout from their parent.
DWORD ExStyleOf(const ui::Form& form) {
    const DWORD frame = form.Border() == ui::BorderStyle::Dialog ? WS_EX_DLGMODALFRAME : WS_EX_TOOLWINDOW;
    return frame | WS_EX_CONTROLPARENT | (texts::Info(form.Language()).rightToLeft ? WS_EX_LAYOUTRTL : 0);
}

// In the order of ui::FontScript.
constexpr BYTE kCharsets[] = {DEFAULT_CHARSET,    ANSI_CHARSET,   EASTEUROPE_CHARSET, RUSSIAN_CHARSET,
                              GREEK_CHARSET,      TURKISH_CHARSET, HEBREW_CHARSET,    ARABIC_CHARSET,
                              SHIFTJIS_CHARSET,   HANGUL_CHARSET, GB2312_CHARSET,     CHINESEBIG5_CHARSET};
// CreateFormFont indexes the table without a check, so its length is tied to the last script it
// covers. The order has to be kept by hand.
static_assert(std::size(kCharsets) == static_cast<std::size_t>(ui::FontScript::TraditionalChinese) + 1);

// The caller owns the font and must keep it as long as a control or device context uses it. Only
// the height is scaled; a width of 0 leaves the proportions to the font mapper.
UniqueGdiObject CreateFormFont(const ui::TextFont& text, const Scale& scale) {
    const BYTE charset = kCharsets[static_cast<std::size_t>(text.script)];
    return UniqueGdiObject(::CreateFontW(scale.ToDevice(text.height), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, charset,
                                         OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                         DEFAULT_PITCH | FF_DONTCARE, win32::Wide(text.name).c_str()));
}

// The form's texts in its font at the design scale, whatever the screen's DPI.
void GrowToFitItsTexts(ui::Form& form) {
    // With a default Scale the measured pixels are design units already, so they go to GrowToFit
    // unconverted.
    const UniqueGdiObject font = CreateFormFont(ui::DialogFont(form.Language()), Scale());
    HDC dc = ::GetDC(nullptr);
    // The old font is selected again before this one is deleted at the end of the function,
    // because a font still selected into a device context must not be deleted.
    HGDIOBJ old = ::SelectObject(dc, font.get());
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc, &metrics);
    // Each text is measured as a single line. The height is the font's line height, so an empty
    // text has a height too.
    ui::GrowToFit(form, [dc, &metrics](std::string_view text) {
        const std::wstring wide = Wide(text);
        SIZE extent{};
        ::GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &extent);
        return ui::TextSize{static_cast<int>(extent.cx), static_cast<int>(metrics.tmHeight)};
    });
    ::SelectObject(dc, old);
    ::ReleaseDC(nullptr, dc);
}

// Containers answer false, but FirstFocusable still looks inside them.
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

// Children in tab order, each with its key: its tab order, or for one without
// (a label) that of the next child in the layout, before which it then goes.
// Windows names an edit or combo box after the label before it among its siblings.
std::vector<std::pair<unsigned, ui::Control*>> InTabOrder(const ui::Control& parent) {
    const auto& children = parent.Children();
    std::vector<std::pair<unsigned, ui::Control*>> keyed(children.size());
    unsigned next = static_cast<unsigned>(-1);  // none: last
    // Going backwards hands a child's key to the label before it. A label, an edit with tab order
    // 3, a label and a button with tab order 1 get the keys 3, 3, 1, 1, and sorting puts the
    // second pair first with each label still ahead of its control.
    for (std::size_t i = children.size(); i-- > 0;) {
        if (children[i]->TabOrder() >= 0) next = static_cast<unsigned>(children[i]->TabOrder());
        keyed[i] = {next, children[i].get()};
    }
    // Few children: an insertion sort keeps equal keys in layout order.
    for (std::size_t i = 1; i < keyed.size(); ++i)
        for (std::size_t j = i; j > 0 && keyed[j - 1].first > keyed[j].first; --j) std::swap(keyed[j - 1], keyed[j]);
    return keyed;
}

// Searches depth first in tab order. A child that is not showing is skipped with everything inside
// it; null means that nothing can take the focus.
ui::Control* FirstFocusable(const ui::Control& parent) {
    for (const auto& [key, child] : InTabOrder(parent)) {
        if (!child->Showing()) continue;
        if (TakesFocus(*child)) return child;
        if (ui::Control* inner = FirstFocusable(*child)) return inner;
    }
    return nullptr;
}

// Searches depth first in layout order, not tab order: of two showing buttons with the same role,
// the earlier one wins.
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
    // Set before the work is done, so a failed registration is not tried again; it comes out in
    // the constructor, when no window can be made.
    prepared = true;
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS | ICC_TREEVIEW_CLASSES};
    ::InitCommonControlsEx(&controls);
    WNDCLASSW wc{};
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = instance;
    wc.hCursor = ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    // A system colour is passed as its index plus one, so that index 0 is not taken for no brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kFormClass;
    ::RegisterClassW(&wc);
    RegisterContainerClass(instance);
}

// Made at the owner's DPI, or the system's: the window's own is known once it exists.
Win32FormWindow::Win32FormWindow(ui::Form& form, HINSTANCE instance, HWND owner)
    : form_(form),
      context_{instance, nullptr, Scale(), [this] { return nextId_++; },
               [this](ui::Control& page) { MakeControlsOf(page); }} {
    PrepareWindowClasses(instance);
    // Comes before the outer size is worked out, since it may enlarge the form.
    GrowToFitItsTexts(form);
    context_.scale = ScaleOf(owner);
    MakeFont();
    const SIZE outer = OuterSizeFor(form.Width(), form.Height());
    const int left = (::GetSystemMetrics(SM_CXSCREEN) - outer.cx) / 2;
    const int top = (::GetSystemMetrics(SM_CYSCREEN) - outer.cy) / 2;
    // The last argument travels to WindowProc in WM_NCCREATE. Until the call returns window_ is
    // empty, and messages get the default handling.
    window_.reset(::CreateWindowExW(ExStyleOf(form), kFormClass, win32::Wide(form.Caption()).c_str(),
                                    StyleOf(form.Border()), left, top, outer.cx, outer.cy, owner, nullptr, instance,
                                    this));
    if (!window_) EndWithFault("the system did not make a form's window");
    form_.AttachPeer(this);
    CreatePeers(form_, Window());
    // Controls made up to here get their names from the call below, and those of a page made later
    // from MakeControlsOf.
    names_.emplace();
    ui::GiveScreenReaderNames(form_, *names_);
    // The window may have come up on a monitor with another DPI than its owner's. ChangeScale then
    // resizes it and loads the icons itself, so they are loaded here only when the scale holds.
    if (const Scale own = ScaleOf(Window()); own != context_.scale)
        ChangeScale(own, nullptr);
    else
        ShowIcons();
    // The size message sent while the window was made came before the peers.
    ReportSize();
}

// After the body, members are destroyed in reverse order of declaration: the window goes before
// the icons and the font it was using.
Win32FormWindow::~Win32FormWindow() {
    // The form and the window procedure let go first, so messages sent while the controls are
    // destroyed get the default handling and do not reach an object half taken down.
    form_.AttachPeer(nullptr);
    ::SetWindowLongPtrW(Window(), GWLP_USERDATA, 0);
    names_.reset();
    // Children go before the window that holds them.
    while (!peers_.empty()) peers_.pop_back();
}

// context_.font is a bare copy of the handle that font_ owns, so the two must change together.
void Win32FormWindow::MakeFont() {
    font_ = CreateFormFont(ui::DialogFont(form_.Language()), context_.scale);
    context_.font = static_cast<HFONT>(font_.get());
}

// The icon group's images of the sizes that Windows shows at this DPI, for
// the caption and for the task bar.
void Win32FormWindow::ShowIcons() {
    for (const int which : {ICON_SMALL, ICON_BIG}) {
        // At one and a half times the design scale this asks for 24 and 48 pixels.
        const int size = context_.scale.ToDevice(which == ICON_SMALL ? 16 : 32);
        // If the image cannot be loaded, the null handle takes the icon off the window, which must
        // not keep the old one: that is destroyed below.
        UniqueIcon icon(static_cast<HICON>(::LoadImageW(context_.instance, L"MAINICON", IMAGE_ICON, size, size, 0)));
        ::SendMessageW(Window(), WM_SETICON, static_cast<WPARAM>(which), reinterpret_cast<LPARAM>(icon.get()));
        icons_[which] = std::move(icon);  // the one shown before goes now
    }
}

// The new scale is stored first because the font, the icons and the outer size are all computed
// from it.
void Win32FormWindow::ChangeScale(const Scale& scale, const RECT* suggested) {
    context_.scale = scale;
    UniqueGdiObject shownFont = std::move(font_);  // deleted once no control uses it
    MakeFont();
    ShowIcons();
    for (const auto& peer : peers_) peer->Rescaled();
    // The suggested rectangle comes from Windows in device pixels for the new DPI, so it is used
    // unscaled.
    if (suggested) {
        ::SetWindowPos(Window(), nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                       suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        const SIZE outer = OuterSizeFor(form_.Width(), form_.Height());
        ::SetWindowPos(Window(), nullptr, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ::RedrawWindow(Window(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// A dialog's form size is its client area, so the frame is added; for other borders it is the
// whole window. At double scale, a 300 by 200 dialog gets a client area of 600 by 400 plus the
// frame. DesignSize goes the other way and must make the same distinction.
SIZE Win32FormWindow::OuterSizeFor(int width, int height) const {
    const SIZE size{context_.scale.ToDevice(width), context_.scale.ToDevice(height)};
    if (form_.Border() != ui::BorderStyle::Dialog) return size;
    return OuterSize(size, StyleOf(form_.Border()), ExStyleOf(form_), context_.scale);
}

SIZE Win32FormWindow::DesignSize() const {
    RECT r{};
    if (form_.Border() == ui::BorderStyle::Dialog)
        ::GetClientRect(Window(), &r);
    else
        ::GetWindowRect(Window(), &r);
    return SIZE{context_.scale.ToDesign(r.right - r.left), context_.scale.ToDesign(r.bottom - r.top)};
}

void Win32FormWindow::CreatePeers(ui::Control& parent, HWND parentWindow) {
    for (const auto& [key, child] : InTabOrder(parent)) {
        auto peer = CreatePeer(*child, parentWindow, context_);
        Win32Peer* created = peer.get();
        // Control ids start at 100, so id 103 goes to slot 3. A lower id would wrap round to a
        // huge index, so ids have to come from the context's counter. Slots passed over stay null,
        // which PeerById returns as no peer.
        const auto index = static_cast<std::size_t>(::GetDlgCtrlID(created->Window()) - kFirstId);
        if (index >= byId_.size()) byId_.resize(index + 1);
        byId_[index] = created;
        // Stored before its own children are made, which gives the order that the destructor
        // undoes from the back.
        peers_.push_back(std::move(peer));
        if (child->Kind() == ui::ControlKind::Page && !child->Showing())
            waitingPages_.push_back(child);
        else
            CreatePeers(*child, created->ChildParent());
    }
}

// As a property sheet makes its pages: the window comes up without the
// windows of the pages behind the first, and each page's are made once.
void Win32FormWindow::MakeControlsOf(ui::Control& page) {
    const auto waiting = std::find(waitingPages_.begin(), waitingPages_.end(), &page);
    // Not waiting means that the page's controls were made before, so repeated calls do nothing.
    if (waiting == waitingPages_.end()) return;
    // Taken off the list first: CreatePeers may add inner pages to the same vector, which would
    // invalidate the iterator, and a nested call for this page finds it done.
    waitingPages_.erase(waiting);
    CreatePeers(page, PeerOf(page)->ChildParent());
    if (names_) ui::GiveScreenReaderNames(page, *names_);
}

void Win32FormWindow::Show() {
    ::ShowWindow(Window(), SW_SHOW);
    ::UpdateWindow(Window());
    FocusFirstControl();
}

void Win32FormWindow::FocusFirstControl() {
    ui::Control* first = FirstFocusable(form_);
    // With no control to focus, the form's window takes the focus itself.
    Win32Peer* peer = first ? PeerOf(*first) : nullptr;
    ::SetFocus(peer ? peer->Window() : Window());
}

void Win32FormWindow::ReportSize() {
    const SIZE size = DesignSize();
    form_.WindowSized(size.cx, size.cy);
    LayoutAlignedChildren();
}

// Bands stack in layout order from both edges, and the client child gets the rest. In a client
// area 300 high, with a top band of 30 and bottom bands of 20 and 40, the bottom bands start at
// 280 and 240, and the client child at 30 with height 210. It is placed in a second pass because
// it may come before a band in the layout.
void Win32FormWindow::LayoutAlignedChildren() {
    RECT client{};
    ::GetClientRect(Window(), &client);
    const int width = context_.scale.ToDesign(client.right);
    int top = 0;
    int bottom = context_.scale.ToDesign(client.bottom);
    for (const auto& child : form_.Children()) {
        const ui::Rect& b = child->Bounds();
        if (child->GetAlign() == ui::Align::Top) {
            child->SetBounds({0, top, width, b.height});
            top += b.height;
        } else if (child->GetAlign() == ui::Align::Bottom) {
            child->SetBounds({0, bottom - b.height, width, b.height});
            bottom -= b.height;
        }
    }
    for (const auto& child : form_.Children())
        if (child->GetAlign() == ui::Align::Client) child->SetBounds({0, top, width, bottom - top});
}

void Win32FormWindow::StateChanged() {
    SetTextIfChanged(Window(), form_.Caption());
    const SIZE now = DesignSize();
    // Stops a change of caption from touching the size, and keeps a size just reported by
    // ReportSize from being set again.
    if (now.cx == form_.Width() && now.cy == form_.Height()) return;
    const SIZE outer = OuterSizeFor(form_.Width(), form_.Height());
    ::SetWindowPos(Window(), nullptr, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Without RDW_INVALIDATE this paints only what is already invalid, but at once, without waiting
// for the message loop.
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
    // Covers messages before WM_NCCREATE, those during creation and those after the destructor
    // cleared the pointer. Handle needs window_, which is filled only when creation has returned.
    if (!self || !self->window_) return ::DefWindowProcW(window, message, wParam, lParam);
    return self->Handle(message, wParam, lParam);
}

LRESULT Win32FormWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND: {
            const int id = LOWORD(wParam);
            // Dialog keyboard handling sends these two ids for Enter and Esc; no control has them.
            // Without a showing button of that role the key does nothing.
            if (id == IDOK || id == IDCANCEL) {
                ui::Button* button = VisibleButton(id == IDOK ? ui::ButtonRole::Default : ui::ButtonRole::Cancel);
                if (button) button->Click();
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
            // The peer's result goes back to the control, which for some notifications acts on it.
            if (Win32Peer* peer = PeerById(static_cast<int>(header.idFrom))) return peer->Notify(header);
            return 0;
        }
        // Dialog keyboard handling asks this to learn which button Enter presses. The answer holds
        // the control id in the low word and DC_HASDEFID in the high word; 0 means no default
        // button.
        case DM_GETDEFID: {
            ui::Button* button = VisibleButton(ui::ButtonRole::Default);
            Win32Peer* peer = button ? PeerOf(*button) : nullptr;
            return peer ? MAKELRESULT(::GetDlgCtrlID(peer->Window()), DC_HASDEFID) : 0;
        }
        // The default handling would destroy the window while window_ still owns it, so the form
        // is asked to close instead.
        case WM_CLOSE:
            form_.Close();
            return 0;
        case WM_ACTIVATE:
            if (LOWORD(wParam) != WA_INACTIVE) form_.Activate();
            // Goes on to the default handling, which gives an activated window the keyboard focus.
            break;
        case WM_SIZE:
            ReportSize();
            return 0;
        case WM_SYSCOLORCHANGE:
            // Windows tells only top-level windows; the common controls take a theme's colours when told too.
            for (const auto& peer : peers_) ::SendMessageW(peer->Window(), message, wParam, lParam);
            return 0;
        case WM_DPICHANGED:
            // Both words of wParam hold the same DPI, so either will do.
            ChangeScale(Scale(HIWORD(wParam)), reinterpret_cast<const RECT*>(lParam));
            return 0;
        default:
            break;
    }
    return ::DefWindowProcW(Window(), message, wParam, lParam);
}

}  // namespace oxu::win32
