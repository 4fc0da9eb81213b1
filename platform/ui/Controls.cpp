/*
 * Gives the concrete controls their state and behaviour. Setters store a value and then call
 * NotifyChanged, so that an attached peer mirrors the new state, not the old. Clicks go the other
 * way, from Click to the handler and then to the enclosing form. A notebook's pages are its child
 * controls, and ShowsChild lets only the current one count as showing.
 */
#include "platform/ui/Controls.h"

#include <algorithm>

#include "platform/ui/Form.h"

namespace oxu::ui {

Label::Label(std::string name, Rect bounds, std::string caption)
    : Control(ControlKind::Label, std::move(name), bounds), caption_(std::move(caption)) {}

void Label::SetCaption(const std::string& caption) {
    caption_ = caption;
    NotifyChanged();
}

Edit::Edit(std::string name, Rect bounds, int tabOrder) : Control(ControlKind::Edit, std::move(name), bounds, tabOrder) {}

void Edit::SetText(const std::string& text) {
    text_ = text;
    NotifyChanged();
}

Button::Button(std::string name, Rect bounds, int tabOrder, std::string caption, ButtonRole role, int modalResult)
    : Control(ControlKind::Button, std::move(name), bounds, tabOrder),
      caption_(std::move(caption)),
      role_(role),
      modalResult_(modalResult) {}

void Button::SetCaption(const std::string& caption) {
    caption_ = caption;
    NotifyChanged();
}

void Button::Click() {
    // The handler runs before the form gets the button's modal result.
    if (onClick) onClick();
    // A result of 0 leaves the form's modal result alone.
    if (modalResult_ == 0) return;
    // The nearest form above takes the result; a button outside a form only runs its handler.
    for (Control* c = Parent(); c; c = c->Parent())
        if (c->Kind() == ControlKind::Form) {
            static_cast<Form*>(c)->SetModalResult(modalResult_);
            return;
        }
}

ComboBox::ComboBox(std::string name, Rect bounds, int tabOrder, int itemHeight)
    : Control(ControlKind::ComboBox, std::move(name), bounds, tabOrder), itemHeight_(itemHeight) {}

void ComboBox::ClearItems() {
    items_.clear();
    NotifyChanged();
}

void ComboBox::AddItem(const std::string& item) {
    items_.push_back(item);
    NotifyChanged();
}

// The text is kept apart from the items: it need not be one of them, and ClearItems leaves it in
// place.
void ComboBox::SetText(const std::string& text) {
    text_ = text;
    NotifyChanged();
}

ProgressBar::ProgressBar(std::string name, Rect bounds, int tabOrder)
    : Control(ControlKind::ProgressBar, std::move(name), bounds, tabOrder) {}

void ProgressBar::SetPosition(int position) {
    // Clamped before the comparison, so that a bar already at kMax does not notify again when
    // given kMax + 5.
    position = std::clamp(position, kMin, kMax);
    if (position == position_) return;
    position_ = position;
    NotifyChanged();
}

Panel::Panel(std::string name, Rect bounds, int tabOrder, Align align)
    : Control(ControlKind::Panel, std::move(name), bounds, tabOrder) {
    SetAlign(align);
}

void Panel::SetCaption(const std::string& caption) {
    caption_ = caption;
    NotifyChanged();
}

// Pages have an empty name and are reached by index through PageAt; Find still reaches the named
// controls on them.
Page::Page(std::string caption, Rect bounds) : Control(ControlKind::Page, "", bounds), caption_(std::move(caption)) {}

Notebook::Notebook(std::string name, Rect bounds, int tabOrder)
    : Control(ControlKind::Notebook, std::move(name), bounds, tabOrder) {}

Page& Notebook::AddPage(const std::string& caption) {
    // The page takes the notebook's size as it is now, at the notebook's own origin.
    return Add(std::make_unique<Page>(caption, Rect{0, 0, Bounds().width, Bounds().height}));
}

// An index out of range throws, a negative one too, since the cast turns it into a huge number.
// The children must all be pages.
Page& Notebook::PageAt(int index) { return static_cast<Page&>(*Children().at(static_cast<std::size_t>(index))); }

void Notebook::SetPageIndex(int index) {
    // An index without a page is ignored and the current page stays: with 3 pages, both -1 and 3
    // change nothing.
    if (index < 0 || index >= PageCount()) return;
    pageIndex_ = index;
    NotifyChanged();
}

bool Notebook::ShowsChild(const Control& child) const {
    // Compared by address, as pages have no names to tell them apart.
    return Children().at(static_cast<std::size_t>(pageIndex_)).get() == &child;
}

}  // namespace oxu::ui
