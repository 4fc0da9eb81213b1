#pragma once
// A form's stored layout: a table of controls, each naming its parent by its
// row, from which the form and all its controls are created.
#include <memory>
#include <span>

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"

namespace oxu::ui {

struct ControlLayout {
    ControlKind kind;
    const char* name;
    int parent;  // row of the parent control; kFormRow for the form itself
    const char* caption;
    Rect bounds;
    int tabOrder = -1;
    ButtonRole role = ButtonRole::None;
    int modalResult = 0;
    Align align = Align::None;
    int itemHeight = 0;
};

inline constexpr int kFormRow = -1;

struct FormLayout {
    const char* name;
    const char* caption;
    BorderStyle border;
    int width;
    int height;
    std::span<const ControlLayout> controls;
};

std::unique_ptr<Form> CreateForm(const FormLayout& layout);

}  // namespace oxu::ui
