/*
 * Turns the controls of a form into native child windows and keeps both sides in step. CreatePeer
 * chooses a peer by the control's kind; the peer makes its window through CreateChild and attaches
 * itself to the control. A change in the model arrives as StateChanged, which runs Mirror and then
 * Place; a user's action arrives as Command and goes into the control. Since writing a text can
 * itself raise a notification, Mirror writes one only where it differs. Peers share the form's
 * PeerContext by reference, and RegisterContainerClass has to run before the first notebook, page
 * or panel is made.
 */
#include "platform/win32/Win32ControlPeers.h"

#include <commctrl.h>

#include <string>
#include <vector>

#include "platform/FaultEnding.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ReadingOrder.h"
#include "platform/win32/Boundary.h"
#include "platform/win32/Win32TreeViewPeer.h"

namespace oxu::win32 {

namespace {

constexpr const wchar_t* kContainerClass = L"OxuContainer";

// A control of a mirrored form is mirrored with it, as it takes the layout of
// its parent. A text that reads left to right, such as a path, is shown
// unmirrored in the control's place, as Windows shows paths; one that reads
// right to left takes that reading order, so that its punctuation stands at
// its end. A text of neither kind (digits, "...") follows the form.
void ShowInReadingOrder(HWND window, ui::ReadingOrder order) {
    // Under an unmirrored parent the window keeps the styles it was created with.
    if (!(::GetWindowLongW(::GetParent(window), GWL_EXSTYLE) & WS_EX_LAYOUTRTL)) return;
    const LONG now = ::GetWindowLongW(window, GWL_EXSTYLE);
    LONG wanted = now | WS_EX_LAYOUTRTL;
    // Left to right clears both bits, right to left sets both, and a text of neither kind sets the
    // layout bit but leaves the reading bit as it was.
    if (order == ui::ReadingOrder::LeftToRight) wanted = now & ~(WS_EX_LAYOUTRTL | WS_EX_RTLREADING);
    if (order == ui::ReadingOrder::RightToLeft) wanted |= WS_EX_RTLREADING;
    // A label comes here at each state change, so an unchanged style must not cause a repaint.
    if (wanted == now) return;
    ::SetWindowLongW(window, GWL_EXSTYLE, wanted);
    ::InvalidateRect(window, nullptr, TRUE);
}

class LabelPeer : public Win32Peer {
public:
    LabelPeer(ui::Label& label, HWND parent, const PeerContext& c)
        : Win32Peer(label, CreateChild(L"STATIC", label, parent, WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 0, c,
                                       c.nextId(), label.Caption()), c),
          label_(label) {
        ShowInReadingOrder(Window(), ReadingOrderOf(label.Caption()));
        // CreateChild used the designed bounds; this replaces their size with the measured one. In
        // a constructor the virtual call reaches this class's own Place.
        Place();
    }

private:
    static ui::ReadingOrder ReadingOrderOf(const std::string& caption) {
        return ui::ReadingOrderOf(std::wstring_view(Wide(caption)));
    }

    void Mirror() override {
        SetTextIfChanged(Window(), label_.Caption());
        ShowInReadingOrder(Window(), ReadingOrderOf(label_.Caption()));
    }

    // Labels grow to fit their text in the form's font, from their designed top-left corner.
    void Place() override {
        HDC dc = ::GetDC(Window());
        // A fresh device context holds the system font, so the form's font must be selected before
        // measuring; the old one goes back before the context is released.
        HGDIOBJ old = ::SelectObject(dc, Context().font);
        SIZE extent{};
        const std::wstring caption = Wide(label_.Caption());
        ::GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &extent);
        TEXTMETRICW metrics{};
        ::GetTextMetricsW(dc, &metrics);
        ::SelectObject(dc, old);
        ::ReleaseDC(Window(), dc);
        // Only the corner of the bounds is used: a caption measured 84 wide in a font 16 high
        // gives a window of 84 by 16, whatever size was designed.
        const ui::Rect at = Context().scale.ToDevice(label_.Bounds());
        PlaceAt(at.left, at.top, extent.cx, metrics.tmHeight);
    }

    ui::Label& label_;
};

class EditPeer : public Win32Peer {
public:
    EditPeer(ui::Edit& edit, HWND parent, const PeerContext& c)
        : Win32Peer(edit, CreateChild(L"EDIT", edit, parent, WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE,
                                      c, c.nextId(), edit.Text()), c),
          edit_(edit) {
        // It holds a path.
        ShowInReadingOrder(Window(), ui::ReadingOrder::LeftToRight);
        // Zero lifts the system's default limit on what may be typed.
        ::SendMessageW(Window(), EM_SETLIMITTEXT, 0, 0);
    }

    void Command(int code) override {
        // A single-line edit also raises EN_CHANGE when Mirror sets its text, so the model's own
        // text comes back here. The exchange ends because SetTextIfChanged leaves an equal text
        // alone.
        if (code == EN_CHANGE) edit_.TextEditedByUser(WindowText(Window()));
    }

private:
    void Mirror() override { SetTextIfChanged(Window(), edit_.Text()); }

    ui::Edit& edit_;
};

class ButtonPeer : public Win32Peer {
public:
    // The role is read once, here, for the window style; Mirror later updates the caption alone.
    ButtonPeer(ui::Button& button, HWND parent, const PeerContext& c)
        : Win32Peer(button, CreateChild(L"BUTTON", button, parent,
                                        WS_VISIBLE | WS_TABSTOP |
                                            (button.Role() == ui::ButtonRole::Default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON),
                                        0, c, c.nextId(), button.Caption()), c),
          button_(button) {}

    void Command(int code) override {
        if (code == BN_CLICKED) button_.Click();
    }

private:
    void Mirror() override { SetTextIfChanged(Window(), button_.Caption()); }

    ui::Button& button_;
};

class ComboBoxPeer : public Win32Peer {
public:
    // In design units; Place scales it to the device.
    static constexpr int kDropDownHeight = 160;

    ComboBoxPeer(ui::ComboBox& combo, HWND parent, const PeerContext& c)
        : Win32Peer(combo, CreateChild(L"COMBOBOX", combo, parent,
                                       WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL, 0, c,
                                       c.nextId()), c),
          combo_(combo) {
        // It holds a folder's name.
        ShowInReadingOrder(Window(), ui::ReadingOrder::LeftToRight);
        // CreateChild gave the window the height of the control's bounds; this gives it the height
        // for the open list, and sets the item height too.
        Rescaled();
        // Filled before the subclass is installed, so that this first text is not taken for the
        // user's.
        Mirror();
        ::SetWindowSubclass(Window(), &TakeTextSet, 0, reinterpret_cast<DWORD_PTR>(this));
    }
    // The subclass holds a raw pointer to this peer, so it must go before the base class releases
    // the window.
    ~ComboBoxPeer() override { ::RemoveWindowSubclass(Window(), &TakeTextSet, 0); }

    void Command(int code) override {
        if (code == CBN_EDITCHANGE) {
            combo_.TextEditedByUser(WindowText(Window()));
        } else if (code == CBN_SELCHANGE) {
            // The edit field does not show the new choice yet when this notification arrives, so
            // the text comes from the model's items and not from the window.
            const auto index = ::SendMessageW(Window(), CB_GETCURSEL, 0, 0);
            // No selection is CB_ERR, which is -1. The list is created without sorting, so a
            // window index is also an index into Items().
            if (index >= 0 && static_cast<std::size_t>(index) < combo_.Items().size())
                combo_.TextEditedByUser(combo_.Items()[static_cast<std::size_t>(index)]);
        }
    }

    // Index 0 addresses the list's items rather than the closed box. The base call comes first, so
    // that the item height is set after the new font.
    void Rescaled() override {
        Win32Peer::Rescaled();
        ::SendMessageW(Window(), CB_SETITEMHEIGHT, 0, Context().scale.ToDevice(combo_.ItemHeight()));
    }

private:
    // The window's height is that of the open list, which the window does not
    // report; the closed box takes the font's.
    void Place() override {
        const ui::Rect r = Context().scale.ToDevice(combo_.Bounds());
        // Compared with the last rectangle asked for: PlaceAt would compare with the closed box's
        // height, find a difference and move the window at every state change.
        if (r == placed_) return;
        placed_ = r;
        ::SetWindowPos(Window(), nullptr, r.left, r.top, r.width, Context().scale.ToDevice(kDropDownHeight),
                       SWP_NOZORDER | SWP_NOACTIVATE);
    }

    void Mirror() override {
        // The list is rebuilt only when the items differ. The reset empties the edit field as
        // well, so the text below has to be written after it.
        if (shownItems_ != combo_.Items()) {
            ::SendMessageW(Window(), CB_RESETCONTENT, 0, 0);
            for (const auto& item : combo_.Items())
                ::SendMessageW(Window(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(item).c_str()));
            shownItems_ = combo_.Items();
        }
        SetTextIfChanged(Window(), combo_.Text());
    }

    // A text set on the window itself, as automation tools do, raises no
    // notification, unlike typing: take it as typed.
    static LRESULT CALLBACK TakeTextSet(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                        DWORD_PTR self) {
        // The control handles the message first, because Command reads the text back from the
        // window.
        const LRESULT result = ::DefSubclassProc(window, message, wParam, lParam);
        // Mirror's own writes pass here too and return the model's text to the model;
        // SetTextIfChanged keeps that from going round again.
        if (message == WM_SETTEXT) reinterpret_cast<ComboBoxPeer*>(self)->Command(CBN_EDITCHANGE);
        return result;
    }

    ui::ComboBox& combo_;
    // A width of -1 matches no real bounds, so the first Place moves the window.
    ui::Rect placed_{-1, -1, -1, -1};
    std::vector<std::string> shownItems_;
};

// Positions come in bursts while a file unpacks, and the control paints each
// one at once: it takes at most one a frame, and the latest a frame later, or
// sooner when the bar is painted or its page has been left.
class ProgressBarPeer : public Win32Peer {
public:
    ProgressBarPeer(ui::ProgressBar& bar, HWND parent, const PeerContext& c)
        : Win32Peer(bar, CreateChild(PROGRESS_CLASSW, bar, parent, WS_VISIBLE, 0, c, c.nextId()), c), bar_(bar) {
        ::SendMessageW(Window(), PBM_SETRANGE32, ui::ProgressBar::kMin, ui::ProgressBar::kMax);
        // Shows the starting position without waiting and starts the frame count in shownAt_.
        ShowPosition();
    }
    // The timer's id is this object's address, so a timer left running would call into a destroyed
    // peer.
    ~ProgressBarPeer() override { ::KillTimer(Window(), TimerId()); }

    // Painting now means the latest position.
    void Repaint() override {
        if (showLater_) ShowPosition();
        Win32Peer::Repaint();
    }
    void Hidden() override { ShowPosition(); }

private:
    static constexpr DWORD kFrameMs = 16;

    // With a position shown at tick 1000, one at 1005 starts the timer, one at 1008 changes
    // nothing here, and the timer then shows whatever the bar holds. One at 1016 or later is shown
    // at once, which also stops a waiting timer.
    void Mirror() override {
        // Unsigned subtraction survives the tick counter's wrap: from 0xFFFFFFF8 to 0x00000008 it
        // gives 16.
        if (::GetTickCount() - shownAt_ >= kFrameMs) {
            ShowPosition();
        } else if (!showLater_) {
            showLater_ = ::SetTimer(Window(), TimerId(), kFrameMs, &ShowLatest) != 0;
            // Without a timer nothing would bring the position later, so it is shown now.
            if (!showLater_) ShowPosition();
        }
    }

    // Reads the position at the moment of showing, so intermediate ones are dropped. Each path
    // that shows a position ends here, which keeps showLater_ true only while a timer is pending.
    void ShowPosition() {
        if (showLater_) ::KillTimer(Window(), TimerId());
        showLater_ = false;
        ::SendMessageW(Window(), PBM_SETPOS, static_cast<WPARAM>(bar_.Position()), 0);
        shownAt_ = ::GetTickCount();
    }

    // Lets the static callback find its peer, as SetTimer's callback gets no other user data.
    UINT_PTR TimerId() const { return reinterpret_cast<UINT_PTR>(this); }
    static void CALLBACK ShowLatest(HWND, UINT, UINT_PTR id, DWORD) {
        reinterpret_cast<ProgressBarPeer*>(id)->ShowPosition();
    }

    ui::ProgressBar& bar_;
    DWORD shownAt_ = 0;
    bool showLater_ = false;
};

// Notebooks, pages and panels: plain containers; a panel also draws its caption.
class ContainerPeer : public Win32Peer {
public:
    // WS_EX_CONTROLPARENT lets Tab navigation enter the container's children. Messages sent while
    // the window is being created find no peer in its user data yet.
    ContainerPeer(ui::Control& control, HWND parent, const PeerContext& c, DWORD style)
        : Win32Peer(control, CreateChild(kContainerClass, control, parent, style | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT,
                                         c, c.nextId()), c) {
        ::SetWindowLongPtrW(Window(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        // For a notebook this records the current page, so that only a later change of page moves
        // the focus.
        Mirror();
    }
    // Messages that arrive while the window is destroyed then find null instead of a dead peer.
    ~ContainerPeer() override { ::SetWindowLongPtrW(Window(), GWLP_USERDATA, 0); }

    void Paint(HDC dc) const {
        if (Control().Kind() != ui::ControlKind::Panel) return;
        // The cast is valid only after the kind check above.
        const std::wstring caption = Wide(static_cast<const ui::Panel&>(Control()).Caption());
        RECT area{};
        ::GetClientRect(Window(), &area);
        HGDIOBJ old = ::SelectObject(dc, Context().font);
        ::SetBkMode(dc, TRANSPARENT);
        // The system's colour, as on the class's background: a high-contrast theme sets both.
        ::SetTextColor(dc, ::GetSysColor(COLOR_BTNTEXT));
        ::DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &area,
                    DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        ::SelectObject(dc, old);
    }

private:
    void Mirror() override {
        if (Control().Kind() == ui::ControlKind::Panel) {
            // Also as the window's text, for whoever reads the window rather than looks at it.
            SetTextIfChanged(Window(), static_cast<const ui::Panel&>(Control()).Caption());
            ::InvalidateRect(Window(), nullptr, TRUE);
        }
        if (Control().Kind() == ui::ControlKind::Notebook) ShowActivePage();
    }

    void ShowActivePage() {
        // Pages whose peers are not made yet are skipped, as happens when the notebook itself is
        // being constructed.
        for (const auto& page : Control().Children()) {
            Win32Peer* peer = PeerOf(*page);
            if (!peer) continue;
            // The controls are made before the page becomes visible, so that it does not appear
            // empty first.
            if (page->Showing() && Context().makeControlsOf) Context().makeControlsOf(*page);
            ::ShowWindow(peer->Window(), page->Showing() ? SW_SHOW : SW_HIDE);
            // A progress bar on the hidden page may hold a position back for its timer; this puts
            // it into the window now.
            if (!page->Showing()) TellHidden(*page);
        }
        const int page = static_cast<const ui::Notebook&>(Control()).PageIndex();
        // From kNoPage to page 0 nothing is posted; from page 0 to page 1 the form is asked to
        // move the focus. The same page again leaves the focus where it is.
        if (page == shownPage_) return;
        // The first page gets the focus when the form is shown.
        if (shownPage_ != kNoPage) ::PostMessageW(::GetAncestor(Window(), GA_ROOT), kFocusFirstControl, 0, 0);
        shownPage_ = page;
    }

    // Goes through the whole subtree, also below a control that has no peer.
    static void TellHidden(const ui::Control& parent) {
        for (const auto& child : parent.Children()) {
            if (Win32Peer* peer = PeerOf(*child)) peer->Hidden();
            TellHidden(*child);
        }
    }

    static constexpr int kNoPage = -1;
    int shownPage_ = kNoPage;
};

LRESULT CALLBACK ContainerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
        case WM_NOTIFY:
            // Goes straight to the top-level window, however deep the containers are nested, and
            // hands its result back to the control that sent the notification.
            return ::SendMessageW(::GetAncestor(window, GA_ROOT), message, wParam, lParam);
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = ::BeginPaint(window, &ps);
            // Without a peer nothing is drawn, but BeginPaint and EndPaint still run: they
            // validate the area, and without them Windows would keep sending WM_PAINT.
            if (auto* peer = reinterpret_cast<ContainerPeer*>(::GetWindowLongPtrW(window, GWLP_USERDATA)))
                peer->Paint(dc);
            ::EndPaint(window, &ps);
            return 0;
        }
        default:
            return ::DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

std::string WindowText(HWND window) {
    // One unit more for the terminating zero: "abc" gets 4 units, 3 are copied, and the text
    // shrinks to 3. The reported length may exceed the real one, so the copied count decides.
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return Utf8(text);
}

void SetTextIfChanged(HWND window, const std::string& text) {
    // Besides breaking the round of notifications, this spares the caret, which a newly set text
    // would move while the user types.
    if (WindowText(window) != text) ::SetWindowTextW(window, Wide(text).c_str());
}

HWND CreateChild(const wchar_t* windowClass, const ui::Control& control, HWND parent, DWORD style, DWORD exStyle,
                 const PeerContext& context, int id, const std::string& text) {
    const ui::Rect r = context.scale.ToDevice(control.Bounds());
    // For a child window the menu parameter carries the control's id, which comes back in
    // WM_COMMAND and WM_NOTIFY.
    HWND window = ::CreateWindowExW(exStyle, windowClass, Wide(text).c_str(), WS_CHILD | style, r.left, r.top, r.width,
                                    r.height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                    context.instance, nullptr);
    if (!window) EndWithFault("the system did not make a control's window");
    ::SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(context.font), FALSE);
    return window;
}

Win32Peer::Win32Peer(ui::Control& control, HWND window, const PeerContext& context)
    : control_(control), context_(context), window_(window) {
    // Mirror is not called here, because the derived part does not exist yet; a peer that needs a
    // first Mirror or Place calls it in its own constructor.
    control_.AttachPeer(this);
}

// Detaches while the window still exists, so that the control never keeps a pointer to a destroyed
// peer.
Win32Peer::~Win32Peer() { control_.AttachPeer(nullptr); }

// Place follows every change, as the bounds may be what changed and a label's size depends on its
// caption.
void Win32Peer::StateChanged() {
    Mirror();
    Place();
}

// The context is a reference to the form's, which must already hold the new font and scale.
void Win32Peer::Rescaled() {
    ::SendMessageW(Window(), WM_SETFONT, reinterpret_cast<WPARAM>(context_.font), TRUE);
    Place();
}

void Win32Peer::Place() {
    const ui::Rect r = context_.scale.ToDevice(control_.Bounds());
    PlaceAt(r.left, r.top, r.width, r.height);
}

void Win32Peer::PlaceAt(int left, int top, int width, int height) {
    // The window's rectangle comes in screen coordinates. Mapping both points in one call makes
    // Windows treat them as a rectangle, which keeps left below right under a mirrored parent.
    RECT now{};
    ::GetWindowRect(Window(), &now);
    ::MapWindowPoints(nullptr, ::GetParent(Window()), reinterpret_cast<POINT*>(&now), 2);
    if (now.left != left || now.top != top || now.right - now.left != width || now.bottom - now.top != height)
        ::SetWindowPos(Window(), nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Paints only what is already invalid, children included, and returns when that is done.
void Win32Peer::Repaint() { ::RedrawWindow(Window(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN); }

void RegisterContainerClass(HINSTANCE instance) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = ContainerProc;
    wc.hInstance = instance;
    wc.hCursor = ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    // A system colour stands in for a brush as its index plus one, so that no colour becomes a
    // null brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kContainerClass;
    ::RegisterClassW(&wc);
}

// The casts rely on Kind() telling the control's real type; a new kind needs its case here or ends
// in the fault below.
std::unique_ptr<Win32Peer> CreatePeer(ui::Control& control, HWND parent, const PeerContext& context) {
    switch (control.Kind()) {
        case ui::ControlKind::Label:
            return std::make_unique<LabelPeer>(static_cast<ui::Label&>(control), parent, context);
        case ui::ControlKind::Edit:
            return std::make_unique<EditPeer>(static_cast<ui::Edit&>(control), parent, context);
        case ui::ControlKind::Button:
            return std::make_unique<ButtonPeer>(static_cast<ui::Button&>(control), parent, context);
        case ui::ControlKind::ComboBox:
            return std::make_unique<ComboBoxPeer>(static_cast<ui::ComboBox&>(control), parent, context);
        case ui::ControlKind::ProgressBar:
            return std::make_unique<ProgressBarPeer>(static_cast<ui::ProgressBar&>(control), parent, context);
        case ui::ControlKind::Notebook:
        case ui::ControlKind::Panel:
            return std::make_unique<ContainerPeer>(control, parent, context, WS_VISIBLE);
        case ui::ControlKind::Page:
            // A page starts visible only if it is the one showing; ShowActivePage switches the
            // pages afterwards.
            return std::make_unique<ContainerPeer>(control, parent, context, control.Showing() ? WS_VISIBLE : 0);
        case ui::ControlKind::TreeView:
            return std::make_unique<Win32TreeViewPeer>(static_cast<ui::TreeView&>(control), parent, context);
        default:
            EndWithFault("a control of a layout has no native peer");
    }
}

}  // namespace oxu::win32
