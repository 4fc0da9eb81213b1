/*
 * Asks in a Yes/No box, with the required bytes in its text, what to do when space is short.
 */
#include "app/SpaceQuestion.h"

#include <string>

#include "install/FreeSpace.h"

namespace oxu {

bool InstallAnyway(Application& application, const texts::Translation& translation) {
    const std::string question =
        translation.Format(texts::TextId::kNotEnoughSpaceQuestion, {std::to_string(kRequiredFreeBytes)});
    // No is the answer that returns true and lets InstallFiles go on.
    return application.MessageBox(question, std::string(translation.Text(texts::TextId::kNotEnoughSpaceCaption)),
                                  mb::kYesNo) == mb::kIdNo;
}

}  // namespace oxu
