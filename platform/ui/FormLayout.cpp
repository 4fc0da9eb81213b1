#include "platform/ui/FormLayout.h"

#include <algorithm>
#include <vector>

#include "platform/FaultEnding.h"
#include "platform/ui/TreeView.h"

namespace oxu::ui {

namespace {

std::string Caption(const LayoutText& text, const texts::Translation& translation) {
    return std::string(text.id ? translation.Text(*text.id) : text.asItStands);
}

std::unique_ptr<Control> CreateControl(const ControlLayout& row, const std::string& caption) {
    switch (row.kind) {
        case ControlKind::Label:
            return std::make_unique<Label>(row.name, row.bounds, caption);
        case ControlKind::Edit:
            return std::make_unique<Edit>(row.name, row.bounds, row.tabOrder);
        case ControlKind::Button:
            return std::make_unique<Button>(row.name, row.bounds, row.tabOrder, caption, row.role, row.modalResult);
        case ControlKind::ComboBox:
            return std::make_unique<ComboBox>(row.name, row.bounds, row.tabOrder, row.itemHeight);
        case ControlKind::ProgressBar:
            return std::make_unique<ProgressBar>(row.name, row.bounds, row.tabOrder);
        case ControlKind::Panel:
            return std::make_unique<Panel>(row.name, row.bounds, row.tabOrder, row.align);
        case ControlKind::Notebook:
            return std::make_unique<Notebook>(row.name, row.bounds, row.tabOrder);
        case ControlKind::Page:
            return std::make_unique<Page>(caption, row.bounds);
        case ControlKind::TreeView:
            return std::make_unique<TreeView>(row.name, row.bounds, row.tabOrder);
        default:
            EndWithFault("a layout holds a control of no known kind");
    }
}

// A factor as a fraction in thousandths, rounded up: exact enough for pixels.
constexpr int kOne = 1000;

constexpr int kButtonMargin = 4;  // each side, as a push button's frame and focus rectangle take
constexpr int kLabelGap = 4;      // between a label and the control to its right

// The width a text needs beyond what measuring at the design scale says.
int WithSlack(int width) { return width + width / 16 + 1; }

int FactorFor(int need, int room) {
    if (room <= 0 || need <= room) return kOne;
    return static_cast<int>((static_cast<long long>(need) * kOne + room - 1) / room);
}

bool SharesALine(const Rect& a, const Rect& b) { return a.top < b.top + b.height && b.top < a.top + a.height; }

// The room of a label: from its left edge to the nearest control that
// starts to its right on its line, else to its parent's edge.
int LabelRoom(const Control& label) {
    const Rect& own = label.Bounds();
    const Control& parent = *label.Parent();
    // The English layout runs a label up to the page's edge: so may a translation.
    int right = parent.Bounds().width;
    for (const auto& sibling : parent.Children()) {
        const Rect& b = sibling->Bounds();
        if (sibling.get() != &label && b.left > own.left && SharesALine(own, b))
            right = std::min(right, b.left - kLabelGap);
    }
    return right - own.left;
}

// The factor by which the control's room must grow for its text; kOne when it fits.
int FactorForText(const Control& c, const MeasureText& measure) {
    switch (c.Kind()) {
        case ControlKind::Button: {
            const int text = WithSlack(measure(static_cast<const Button&>(c).Caption()).width);
            return FactorFor(text + 2 * kButtonMargin, c.Bounds().width);
        }
        case ControlKind::Label:
            return FactorFor(WithSlack(measure(static_cast<const Label&>(c).Caption()).width), LabelRoom(c));
        case ControlKind::Panel:
            return FactorFor(WithSlack(measure(static_cast<const Panel&>(c).Caption()).width), c.Bounds().width);
        default:
            return kOne;
    }
}

int WidthFactor(const Control& parent, const MeasureText& measure) {
    int factor = kOne;
    for (const auto& child : parent.Children())
        factor = std::max({factor, FactorForText(*child, measure), WidthFactor(*child, measure)});
    return factor;
}

// Edge by edge, so that controls that touch or keep a gap still do.
int Scaled(int at, int factor) { return static_cast<int>((static_cast<long long>(at) * factor + kOne / 2) / kOne); }

void ScaleChildren(Control& parent, int xFactor, int yFactor) {
    for (const auto& child : parent.Children()) {
        const Rect& b = child->Bounds();
        const int left = Scaled(b.left, xFactor);
        const int top = Scaled(b.top, yFactor);
        const int right = Scaled(b.left + b.width, xFactor);
        const int bottom = Scaled(b.top + b.height, yFactor);
        child->SetBounds(Rect{left, top, right - left, bottom - top});
        ScaleChildren(*child, xFactor, yFactor);
    }
}

}  // namespace

void GrowToFit(Form& form, const MeasureText& measure) {
    const int xFactor = WidthFactor(form, measure);
    const int yFactor = FactorFor(measure("").height, kDesignLineHeight);
    if (xFactor == kOne && yFactor == kOne) return;
    ScaleChildren(form, xFactor, yFactor);
    form.SetWidth(Scaled(form.Width(), xFactor));
    form.SetHeight(Scaled(form.Height(), yFactor));
}

std::unique_ptr<Form> CreateForm(const FormLayout& layout, const texts::Translation& translation,
                                 const ControlFactory& ownControls) {
    auto form = std::make_unique<Form>(layout.name, std::string(translation.Text(layout.caption)), layout.border, layout.width,
                                       layout.height);
    form->SetLanguage(translation.language());
    std::vector<Control*> rows;
    for (const auto& row : layout.controls) {
        Control& parent = row.parent == kFormRow ? *form : *rows.at(static_cast<std::size_t>(row.parent));
        std::unique_ptr<Control> own = ownControls ? ownControls(row) : nullptr;
        Control& created = parent.Add(own ? std::move(own) : CreateControl(row, Caption(row.caption, translation)));
        created.SetAlign(row.align);
        if (row.screenReaderName) created.SetScreenReaderName(translation.Text(*row.screenReaderName).data());
        if (created.Kind() == ControlKind::TreeView) static_cast<TreeView&>(created).SetIndent(row.indent);
        rows.push_back(&created);
    }
    return form;
}

}  // namespace oxu::ui
