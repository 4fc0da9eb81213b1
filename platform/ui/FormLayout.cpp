#include "platform/ui/FormLayout.h"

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

}  // namespace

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
