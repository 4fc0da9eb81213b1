/*
 * Plays the window system without a message loop. Run and ShowModal hand the form to a callback
 * and return when it does, message boxes take their answers from a queue, and key presses become
 * clicks on the first showing button of the fitting role. Run remembers the main form, so that a
 * close request there ends the program, while on another form it only sets Cancel.
 */
#include "platform/memory/MemoryApplication.h"

namespace oxu {

void MemoryApplication::Run(ui::Form& mainForm) {
    mainForm_ = &mainForm;
    mainForm.SetHost(this);
    mainForm.WindowSized(mainForm.Width(), mainForm.Height());
    if (whileRunning) whileRunning(mainForm);
}

int MemoryApplication::ShowModal(ui::Form& form) {
    form.SetHost(this);
    // Clears the result of an earlier showing, which would otherwise be returned again.
    form.SetModalResult(0);
    form.WindowSized(form.Width(), form.Height());  // as a window does when it is made
    form.Activate();
    if (whileModal) whileModal(form);
    // A callback that sets no result counts as Cancel, so callers do not get 0.
    if (form.ModalResult() == 0) form.SetModalResult(mb::kIdCancel);
    form.SetHost(nullptr);
    return form.ModalResult();
}

int MemoryApplication::MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
    boxes.push_back(ShownBox{text, caption, flags});
    if (answers.empty()) return mb::kIdOk;
    const int answer = answers.front();
    answers.pop_front();
    return answer;
}

void MemoryApplication::ProcessMessages() {
    ++processMessagesCalls;
    if (duringProcessMessages) duringProcessMessages();
}

void MemoryApplication::FormCloseRequested(ui::Form& form) {
    if (&form == mainForm_) Terminate();
    else if (form.ModalResult() == 0) form.SetModalResult(mb::kIdCancel);
}

void MemoryApplication::Click(ui::Button& button) {
    button.Click();
}

// Searches depth first, a control before its children, in child order.
ui::Button* MemoryApplication::VisibleButton(ui::Control& root, ui::ButtonRole role) {
    if (root.Kind() == ui::ControlKind::Button && root.Showing()) {
        auto& button = static_cast<ui::Button&>(root);
        if (button.Role() == role) return &button;
    }
    for (auto& child : root.Children())
        if (ui::Button* found = VisibleButton(*child, role)) return found;
    return nullptr;
}

void MemoryApplication::PressEnter(ui::Form& form) {
    if (ui::Button* button = VisibleButton(form, ui::ButtonRole::Default)) Click(*button);
}

void MemoryApplication::PressEscape(ui::Form& form) {
    if (ui::Button* button = VisibleButton(form, ui::ButtonRole::Cancel)) Click(*button);
}

}  // namespace oxu
