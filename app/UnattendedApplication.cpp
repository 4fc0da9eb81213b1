#include "app/UnattendedApplication.h"

namespace oxu {

namespace {

struct Answer {
    int id;
    const char* name;
};

// The default button of a message box: MB_DEFBUTTONn picks it among the
// buttons of the box's type, the first when there is no such button.
Answer DefaultAnswer(unsigned flags) {
    static constexpr Answer kOk{mb::kIdOk, "OK"}, kCancel{mb::kIdCancel, "Cancel"}, kAbort{3, "Abort"},
        kRetry{4, "Retry"}, kIgnore{5, "Ignore"}, kYes{mb::kIdYes, "Yes"}, kNo{mb::kIdNo, "No"};
    static constexpr Answer kButtons[][3] = {
        {kOk, kOk, kOk},         {kOk, kCancel, kOk},  {kAbort, kRetry, kIgnore},
        {kYes, kNo, kCancel},    {kYes, kNo, kYes},    {kRetry, kCancel, kRetry},
    };
    const unsigned type = flags & 0xFu;
    const unsigned index = (flags >> 8) & 0xFu;
    if (type >= std::size(kButtons)) return kOk;
    return kButtons[type][index < 3 ? index : 0];
}

}  // namespace

int UnattendedApplication::MessageBox(const std::string& text, const std::string& caption, unsigned flags) {
    const Answer answer = DefaultAnswer(flags);
    log_.Line("Message: " + caption + ": " + text + " Answered: " + answer.name);
    return answer.id;
}

}  // namespace oxu
