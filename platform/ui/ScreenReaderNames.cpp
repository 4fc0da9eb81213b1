/*
 * Walks the controls below root, each parent before its children; root itself is not named.
 */
#include "platform/ui/ScreenReaderNames.h"

namespace oxu::ui {

void GiveScreenReaderNames(const Control& root, ScreenReaderNames& names) {
    for (const auto& child : root.Children()) {
        if (child->ScreenReaderName()) names.Name(*child, child->ScreenReaderName());
        GiveScreenReaderNames(*child, names);
    }
}

}  // namespace oxu::ui
