/*
 * Keeps a form's caption, size and modal result and passes on its events. Size changes store the
 * new bounds first and then raise onResize, while closing is only a request to the host.
 */
#include "platform/ui/Form.h"

namespace oxu::ui {

Form::Form(std::string name, std::string caption, BorderStyle border, int width, int height)
    : Control(ControlKind::Form, std::move(name), Rect{0, 0, width, height}),
      caption_(std::move(caption)),
      border_(border) {}

void Form::SetCaption(const std::string& caption) {
    caption_ = caption;
    NotifyChanged();
}

void Form::SetWidth(int width) {
    // An unchanged width raises no event, so an onResize handler may set the same width again
    // without recursing.
    if (width == Width()) return;
    SetBounds(Rect{Bounds().left, Bounds().top, width, Height()});
    Resized();
}

void Form::SetHeight(int height) {
    if (height == Height()) return;
    SetBounds(Rect{Bounds().left, Bounds().top, Width(), height});
    Resized();
}

void Form::WindowSized(int width, int height) {
    SetBounds(Rect{Bounds().left, Bounds().top, width, height});
    Resized();
}

void Form::Resized() {
    if (onResize) onResize();
}

void Form::Activate() {
    if (onActivate) onActivate();
}

void Form::Close() {
    if (host_) host_->FormCloseRequested(*this);
}

void Form::SetModalResult(int result) {
    modalResult_ = result;
    // The result is stored before the host hears of it; setting 0 just clears it.
    if (result != 0 && host_) host_->FormCloseRequested(*this);
}

}  // namespace oxu::ui
