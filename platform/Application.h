#pragma once
// The application object: message loop, modal forms, message boxes and the
// general error report for a failure that ends a handler.
#include <string>

#include "platform/Callback.h"
#include "platform/Outcome.h"
#include "platform/ui/Form.h"
#include "texts/Translation.h"

namespace oxu {

namespace mb {
inline constexpr unsigned kOk = 0;
inline constexpr unsigned kYesNo = 4;
inline constexpr unsigned kIconStop = 0x10;
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;
inline constexpr int kIdYes = 6;
inline constexpr int kIdNo = 7;
}  // namespace mb

class Application : public ui::FormHost {
public:
    // Shows the main form and dispatches messages until the application is terminated.
    virtual void Run(ui::Form& mainForm) = 0;
    // Shows a form modally and returns its modal result.
    virtual int ShowModal(ui::Form& form) = 0;
    virtual int MessageBox(const std::string& text, const std::string& caption, unsigned flags) = 0;
    // Handles every waiting message, then returns.
    virtual void ProcessMessages() = 0;
    virtual void Terminate() = 0;
    virtual bool Terminated() const = 0;

    // The general error report: a message box with the error's text in the language of `translation`.
    void ShowError(const Failure& error, const texts::Translation& translation);
    // Hears the text of every error the report shows, in English, as a log does.
    Callback<void(const std::string&)> onErrorReport;
};

}  // namespace oxu
