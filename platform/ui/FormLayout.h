#pragma once
// A form's stored layout: a table of controls, each naming its parent by its
// row, from which the form and all its controls are created.
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "platform/Callback.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "texts/Translation.h"

namespace oxu::ui {

// A caption in the form's language, named by its text, or one that reads the
// same in every language ("...", a page's name that no one sees).
struct LayoutText {
    constexpr LayoutText(texts::TextId id) : id(id) {}
    constexpr LayoutText(const char* asItStands) : asItStands(asItStands) {}

    std::optional<texts::TextId> id;
    const char* asItStands = "";
};

struct ControlLayout {
    ControlKind kind;
    const char* name;
    int parent;  // row of the parent control; kFormRow for the form itself
    LayoutText caption;
    Rect bounds;
    int tabOrder = -1;
    ButtonRole role = ButtonRole::None;
    int modalResult = 0;
    Align align = Align::None;
    int itemHeight = 0;
    int indent = 0;  // tree views
    std::optional<texts::TextId> screenReaderName = std::nullopt;  // where no label names the control as a listener needs
};

inline constexpr int kFormRow = -1;

struct FormLayout {
    const char* name;
    texts::TextId caption;
    BorderStyle border;
    int width;
    int height;
    std::span<const ControlLayout> controls;
};

// Makes the control of a row that the form's own code provides (a control of
// its own class); null leaves the row to the standard controls.
using ControlFactory = Callback<std::unique_ptr<Control>(const ControlLayout& row)>;

// Creates the form and its controls with their texts in the language of
// `translation`, which outlives the form; the caller binds its handlers and then
// calls Loaded() on the form.
std::unique_ptr<Form> CreateForm(const FormLayout& layout, const texts::Translation& translation = texts::kEnglishTranslation,
                                 const ControlFactory& ownControls = nullptr);

// A text as the form's font draws it at the design scale (96 DPI): its
// width, and the font's line height.
struct TextSize {
    int width;
    int height;
};
using MeasureText = Callback<TextSize(std::string_view text)>;

// The design's line height: that of its font, MS Sans Serif of 13 pixels.
inline constexpr int kDesignLineHeight = 16;

// Widens a form whose texts do not fit it, as a translation may need: every
// x coordinate, width included, by the one factor that makes the widest need
// fit, and every y coordinate by the factor by which the font's line is
// higher than the design's. A factor keeps the controls' order, gaps and
// alignment, so nothing comes to overlap; a form whose texts fit keeps its
// layout exactly. What a text needs: a button's, its width and a margin on
// each side; a label's (which is as wide as its text), the room up to the
// next control to its right on its line, or to its parent's edge; a
// panel's, its width. Every need has a slack beyond the design-scale width,
// since a text drawn at a higher DPI may be a little wider than scaled.
void GrowToFit(Form& form, const MeasureText& measure);

}  // namespace oxu::ui
