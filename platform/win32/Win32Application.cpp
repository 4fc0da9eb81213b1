/*
 * Runs the main form's message loop and, nested inside it, one loop for each modal form. The
 * windows on display form a stack whose top receives dialog keys and owns the next modal form or
 * message box. Closing a form does not leave its loop directly: it sets a modal result or the
 * termination flag, which the loops test before they wait for another message.
 */
#include "platform/win32/Win32Application.h"

#include "platform/win32/Boundary.h"
#include "platform/win32/Win32FormWindow.h"
#include "platform/win32/Win32ReadingOrder.h"

namespace oxu {

Win32Application::Win32Application(HINSTANCE instance) : instance_(instance) {}

Win32Application::~Win32Application() = default;

HWND Win32Application::ActiveWindow() const { return shown_.empty() ? nullptr : shown_.back()->Window(); }

void Win32Application::HandleMessage(MSG& msg) {
    // IsDialogMessageW has already dispatched what it handles, such as Tab or Enter, so such a
    // message must not be dispatched again.
    if (HWND dialog = ActiveWindow(); dialog && ::IsDialogMessageW(dialog, &msg)) return;
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
}

void Win32Application::Run(ui::Form& mainForm) {
    mainForm_ = &mainForm;
    mainForm.SetHost(this);
    win32::Win32FormWindow window(mainForm, instance_, nullptr);
    shown_.push_back(&window);
    window.Show();
    MSG msg;
    while (!terminated_ && ::GetMessageW(&msg, nullptr, 0, 0) > 0) HandleMessage(msg);
    shown_.pop_back();
    mainForm.SetHost(nullptr);
}

int Win32Application::ShowModal(ui::Form& form) {
    // Read before the new window is pushed, or the form would become its own owner.
    HWND owner = ActiveWindow();
    form.SetHost(this);
    // A result left from an earlier showing would end the loop at once.
    form.SetModalResult(0);
    win32::Win32FormWindow window(form, instance_, owner);
    shown_.push_back(&window);
    if (owner) ::EnableWindow(owner, FALSE);
    window.Show();
    MSG msg;
    while (form.ModalResult() == 0 && !terminated_ && ::GetMessageW(&msg, nullptr, 0, 0) > 0) HandleMessage(msg);
    // The owner is enabled again while the modal window still exists; otherwise Windows could
    // activate another program's window when it goes.
    if (owner) {
        ::EnableWindow(owner, TRUE);
        ::SetActiveWindow(owner);
    }
    shown_.pop_back();
    form.SetHost(nullptr);
    // A result still 0 means the loop ended without an answer, as on termination, and counts as
    // cancel.
    return form.ModalResult() == 0 ? mb::kIdCancel : form.ModalResult();
}

int Win32Application::MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
    HWND owner = ActiveWindow();
    const std::wstring wide = win32::Wide(text);
    const int answer =
        ::MessageBoxW(owner, wide.c_str(), win32::Wide(caption).c_str(), flags | win32::MessageBoxReadingOrder(wide));
    // A box shown while a handler holds the thread leaves the part it covered
    // unpainted until the handler returns: draw it again now.
    if (owner) ::RedrawWindow(owner, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    return answer;
}

void Win32Application::ProcessMessages() {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // This loop has taken WM_QUIT off the queue, so the flag must carry the end to the
            // outer loops.
            terminated_ = true;
            break;
        }
        HandleMessage(msg);
    }
}

void Win32Application::Terminate() {
    if (terminated_) return;
    // The flag stops every nested loop; the one quit message wakes whichever is waiting.
    terminated_ = true;
    ::PostQuitMessage(0);
}

void Win32Application::FormCloseRequested(ui::Form& form) {
    // Closing the main form ends the program; a modal form keeps a result it already has.
    if (&form == mainForm_)
        Terminate();
    else if (form.ModalResult() == 0)
        form.SetModalResult(mb::kIdCancel);
}

}  // namespace oxu
