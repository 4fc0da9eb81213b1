/*
 * Keeps a tree of controls in which a parent owns its children and each child points back to its
 * parent. Find walks down that tree and Showing walks up it, while changes of state go to the peer
 * if one is attached.
 */
#include "platform/ui/Control.h"

#include "platform/FaultEnding.h"

namespace oxu::ui {

Control::Control(ControlKind kind, std::string name, Rect bounds, int tabOrder)
    : kind_(kind), name_(std::move(name)), bounds_(bounds), tabOrder_(tabOrder) {}

Control::~Control() = default;

void Control::SetBounds(const Rect& bounds) {
    if (bounds == bounds_) return;
    bounds_ = bounds;
    NotifyChanged();
}

Control* Control::Find(const std::string& name) {
    // The control itself comes first, then its children in the order added, so the first of two
    // equal names wins.
    if (name_ == name) return this;
    for (auto& child : children_)
        if (Control* found = child->Find(name)) return found;
    return nullptr;
}

Control& Control::FindOfKind(const std::string& name, ControlKind kind) {
    Control* found = Find(name);
    // The layouts are the program's own: a mismatch is a broken program.
    if (!found) EndWithFault("a layout names no such control");
    // Get casts the result to its type without a check of its own and relies on this one.
    if (found->Kind() != kind) EndWithFault("a control of a layout is of another kind");
    return *found;
}

bool Control::Showing() const {
    for (const Control* c = this; c->parent_; c = c->parent_)
        if (!c->parent_->ShowsChild(*c)) return false;
    return true;
}

void Control::Update() {
    if (peer_) peer_->Repaint();
}

void Control::Loaded() {
    for (auto& child : children_) child->Loaded();
}

void Control::NotifyChanged() {
    if (peer_) peer_->StateChanged();
}

void Control::AddChild(std::unique_ptr<Control> child) {
    // Set before the move, which leaves `child` null.
    child->parent_ = this;
    children_.push_back(std::move(child));
}

}  // namespace oxu::ui
