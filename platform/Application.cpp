#include "platform/Application.h"

namespace oxu {

void Application::ShowError(const Failure& error) {
    if (onErrorReport) onErrorReport(error.text);
    MessageBox(error.text, kTitle, mb::kOk | mb::kIconStop);
}

}  // namespace oxu
