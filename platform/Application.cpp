/*
 * Hands a failure's own text to the optional listener before the message box shows the translated
 * one.
 */
#include "platform/Application.h"

namespace oxu {

void Application::ShowError(const Failure& error, const texts::Translation& translation) {
    if (onErrorReport) onErrorReport(error.text);
    MessageBox(translation.Format(error.id, {error.argument}), std::string(translation.Text(texts::TextId::kInstallerCaption)),
               mb::kOk | mb::kIconStop);
}

}  // namespace oxu
