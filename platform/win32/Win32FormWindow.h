#pragma once
// The top-level window of a form: creates the peers of its controls (a
// page's when it is first shown), routes their notifications, maps Enter and
// Esc to the visible page's default and cancel buttons, and shows the form at
// its window's DPI.
#include <memory>
#include <optional>
#include <vector>

#include "platform/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/win32/Win32ControlPeers.h"
#include "platform/win32/Win32ScreenReaderNames.h"

namespace oxu::win32 {

class Win32FormWindow : public ui::ControlPeer {
public:
    Win32FormWindow(ui::Form& form, HINSTANCE instance, HWND owner);
    ~Win32FormWindow() override;
    Win32FormWindow(const Win32FormWindow&) = delete;
    Win32FormWindow& operator=(const Win32FormWindow&) = delete;

    HWND Window() const { return window_.get(); }
    void Show();

    void StateChanged() override;
    void Repaint() override;

private:
    static void PrepareWindowClasses(HINSTANCE instance);
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

    // The peers of the parent's controls, except those on pages not shown yet.
    void CreatePeers(ui::Control& parent, HWND parentWindow);
    void MakeControlsOf(ui::Control& page);
    // Font, icons and controls at the new scale; the window takes the
    // suggested outer rectangle, or without one its size at that scale.
    void ChangeScale(const Scale& scale, const RECT* suggested);
    void MakeFont();
    void ShowIcons();
    // Tells the form the size its window has, then places the aligned children.
    void ReportSize();
    void LayoutAlignedChildren();
    // The window's size as the form measures it (the client area of a dialog, else the whole window), in design units.
    SIZE DesignSize() const;
    SIZE OuterSizeFor(int width, int height) const;
    void FocusFirstControl();
    ui::Button* VisibleButton(ui::ButtonRole role) const;
    Win32Peer* PeerById(int id) const;

    ui::Form& form_;
    static constexpr int kFirstId = 100;  // clear of IDOK and IDCANCEL
    int nextId_ = kFirstId;
    PeerContext context_;
    UniqueGdiObject font_;
    UniqueIcon icons_[2];  // ICON_SMALL, ICON_BIG
    UniqueWindow window_;
    std::vector<std::unique_ptr<Win32Peer>> peers_;  // parents before children
    std::vector<Win32Peer*> byId_;                   // by control id less kFirstId
    std::vector<ui::Control*> waitingPages_;         // whose controls are made when first shown
    std::optional<Win32ScreenReaderNames> names_;    // while the controls' windows exist
};

}  // namespace oxu::win32
