/*
 * Declares the Win32 application object: it holds the instance handle, the termination flag, the
 * main form and a list of shown form windows for the calls that run, nest and end message
 * handling.
 */
#pragma once
#include <memory>
#include <vector>

#include "platform/Application.h"
#include "platform/win32/Win32Api.h"

namespace oxu::win32 {
class Win32FormWindow;
}

namespace oxu {

// The application object over the Windows message loop.
class Win32Application : public Application {
public:
    explicit Win32Application(HINSTANCE instance);
    ~Win32Application() override;

    void Run(ui::Form& mainForm) override;
    int ShowModal(ui::Form& form) override;
    int MessageBox(const std::string& text, const std::string& caption, unsigned flags) override;
    void ProcessMessages() override;
    void Terminate() override;
    bool Terminated() const override { return terminated_; }
    void FormCloseRequested(ui::Form& form) override;

private:
    void HandleMessage(MSG& msg);
    HWND ActiveWindow() const;

    HINSTANCE instance_;
    bool terminated_ = false;
    ui::Form* mainForm_ = nullptr;
    // The pointers own nothing, so an entry must leave before its form window is destroyed.
    std::vector<win32::Win32FormWindow*> shown_;  // the modal one on top
};

}  // namespace oxu
