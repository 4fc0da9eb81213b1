#pragma once
// Native peers of the controls: each owns its child window, mirrors its
// control's state into it and feeds the user's actions back.
#include <memory>
#include <string>

#include "platform/Application.h"
#include "platform/Callback.h"
#include "platform/ui/Control.h"
#include "platform/win32/Boundary.h"
#include "platform/win32/UniqueHandle.h"

namespace oxu::win32 {

// What every peer of one form shares; the form changes the font and the
// scale when its window's DPI changes.
struct PeerContext {
    HINSTANCE instance = nullptr;
    HFONT font = nullptr;
    Scale scale;
    Callback<int()> nextId;
    // Makes the controls of a page about to be shown, if they are not made yet.
    Callback<void(ui::Control& page)> makeControlsOf;
};

class Win32Peer : public ui::ControlPeer {
public:
    Win32Peer(ui::Control& control, HWND window, const PeerContext& context);
    ~Win32Peer() override;
    Win32Peer(const Win32Peer&) = delete;
    Win32Peer& operator=(const Win32Peer&) = delete;

    HWND Window() const { return window_.get(); }
    ui::Control& Control() const { return control_; }
    // Where the children of this control are created.
    virtual HWND ChildParent() const { return Window(); }

    void StateChanged() override;
    void Repaint() override;
    // The form's font and scale changed: the window takes the new font and size.
    virtual void Rescaled();

    // WM_COMMAND and WM_NOTIFY sent by this peer's window to its parent.
    virtual void Command(int /*code*/) {}
    virtual LRESULT Notify(const NMHDR& /*header*/) { return 0; }
    // The window's page has been hidden: whatever it holds back for a later
    // frame goes into the control now, which paints nothing while hidden.
    virtual void Hidden() {}

protected:
    virtual void Mirror() {}
    // Puts the window where the control's bounds say, in device pixels.
    virtual void Place();
    // Moves the window there unless it is there already.
    void PlaceAt(int left, int top, int width, int height);
    const PeerContext& Context() const { return context_; }

private:
    ui::Control& control_;
    const PeerContext& context_;
    UniqueWindow window_;
};

// The peer of a control below a Win32 form, or null before it has one: every
// peer that such a form creates for its controls is a Win32Peer.
inline Win32Peer* PeerOf(const ui::Control& control) { return static_cast<Win32Peer*>(control.Peer()); }

// Posted to the top-level window when a notebook has shown another page, so
// that the focus moves onto that page once the current handler has returned.
constexpr UINT kFocusFirstControl = WM_APP + 10;

// The window class of notebooks, pages and panels; forwards the children's
// notifications to the top-level form.
void RegisterContainerClass(HINSTANCE instance);

// A child control's window at the control's bounds, in the form's font and scale; a fault when it cannot be made.
HWND CreateChild(const wchar_t* windowClass, const ui::Control& control, HWND parent, DWORD style, DWORD exStyle,
                 const PeerContext& context, int id, const std::string& text = {});

// A window's text as the model holds it, and the model's text shown only where it differs.
std::string WindowText(HWND window);
void SetTextIfChanged(HWND window, const std::string& text);

std::unique_ptr<Win32Peer> CreatePeer(ui::Control& control, HWND parent, const PeerContext& context);

}  // namespace oxu::win32
