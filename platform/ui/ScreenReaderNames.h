#pragma once
// The names that screen readers speak for a form's controls. Windows names an
// edit or combo box after the label before it; a control that no label names
// (a progress bar, a tree), or whose label carries punctuation that a
// listener does not need, takes a name of its own from the form's layout,
// which the window system's accessibility service is given here.
#include "platform/ui/Control.h"

namespace oxu::ui {

class ScreenReaderNames {
public:
    virtual ~ScreenReaderNames() = default;
    virtual void Name(const Control& control, const char* name) = 0;
};

// Hands the service each control below root that has a name of its own.
void GiveScreenReaderNames(const Control& root, ScreenReaderNames& names);

}  // namespace oxu::ui
