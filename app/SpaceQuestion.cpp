#include "app/SpaceQuestion.h"

#include <string>

#include "install/FreeSpace.h"

namespace oxu {

bool InstallAnyway(Application& application) {
    const std::string question = "I need at least " + std::to_string(kRequiredFreeBytes) +
                                 " Bytes free disk space.\rCancel installation?";
    return application.MessageBox(question, "Error: not enough disk space", mb::kYesNo) == mb::kIdNo;
}

}  // namespace oxu
