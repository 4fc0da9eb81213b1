#include "app/UnattendedApplication.h"

namespace oxu {

// The program asks only Yes/No questions and shows OK boxes, each with its
// first button as the default.
int UnattendedApplication::MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
    const bool yesNo = (flags & 0xFu) == mb::kYesNo;
    log_.Line({"Message: ", caption, ": ", text, yesNo ? " Answered: Yes" : " Answered: OK"});
    return yesNo ? mb::kIdYes : mb::kIdOk;
}

}  // namespace oxu
