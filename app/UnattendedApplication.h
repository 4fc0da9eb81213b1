#pragma once
// The application object of an unattended install: no window ever, and every
// question answered with its default button, as a person pressing Enter would.
#include "app/InstallLog.h"
#include "platform/Application.h"

namespace oxu {

class UnattendedApplication : public Application {
public:
    explicit UnattendedApplication(InstallLog& log) : log_(log) {}

    // The unattended run clicks the buttons itself: there is no loop to run.
    void Run(ui::Form&) override {}
    int ShowModal(ui::Form&) override { return mb::kIdCancel; }
    int MessageBox(const std::string& text, const std::string& caption, unsigned flags) override;
    void ProcessMessages() override {}
    void Terminate() override { terminated_ = true; }
    bool Terminated() const override { return terminated_; }
    void FormCloseRequested(ui::Form&) override { Terminate(); }

private:
    InstallLog& log_;
    bool terminated_ = false;
};

}  // namespace oxu
