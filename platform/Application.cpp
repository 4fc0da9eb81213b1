#include "platform/Application.h"

namespace oxu {

void Application::ShowException(const std::exception& error) {
    if (onErrorReport) onErrorReport(error.what());
    MessageBox(error.what(), kTitle, mb::kOk | mb::kIconStop);
}

void Application::Dispatch(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        ShowException(error);
    }
}

}  // namespace oxu
