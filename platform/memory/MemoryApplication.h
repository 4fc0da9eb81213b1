#pragma once
// The application object without windows: message boxes are recorded and
// answered from a script, modal forms are handed to a test callback, and the
// keys a person would press are routed to the visible page's buttons.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/ui/Controls.h"

namespace oxu {

class MemoryApplication : public Application {
public:
    struct ShownBox {
        std::string text;
        std::string caption;
        unsigned flags = 0;
    };

    void Run(ui::Form& mainForm) override;
    int ShowModal(ui::Form& form) override;
    int MessageBox(const std::string& text, const std::string& caption, unsigned flags) override;
    void ProcessMessages() override;
    void Terminate() override { terminated_ = true; }
    bool Terminated() const override { return terminated_; }
    void FormCloseRequested(ui::Form& form) override;

    // A person's actions, dispatched as the message loop would.
    void Click(ui::Button& button);
    void PressEnter(ui::Form& form);
    void PressEscape(ui::Form& form);

    std::deque<int> answers;                        // for the next message boxes; empty answers IDOK
    std::vector<ShownBox> boxes;                    // every box shown
    int processMessagesCalls = 0;
    std::function<void()> duringProcessMessages;   // what the "waiting messages" do
    std::function<void(ui::Form&)> whileModal;      // acts on a modal form; close it to end
    std::function<void(ui::Form&)> whileRunning;    // acts on the main form while Run holds it

private:
    ui::Button* VisibleButton(ui::Control& root, ui::ButtonRole role);

    ui::Form* mainForm_ = nullptr;
    bool terminated_ = false;
};

}  // namespace oxu
