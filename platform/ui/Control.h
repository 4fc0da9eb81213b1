#pragma once
// Controls are plain objects that hold their own state. On Windows a peer
// (the native window) mirrors that state and feeds the user's actions back;
// in tests there is no peer and the same logic runs unchanged.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Rect.h"

namespace oxu::ui {

enum class ControlKind { Form, Notebook, Page, Label, Edit, Button, ComboBox, ProgressBar, Panel, TreeView };
enum class Align { None, Top, Bottom, Client };

class ControlPeer {
public:
    virtual ~ControlPeer() = default;
    virtual void StateChanged() = 0;  // mirror the control's state now
    virtual void Repaint() = 0;       // paint the invalid parts at once
};

class Control {
public:
    Control(ControlKind kind, std::string name, Rect bounds, int tabOrder = -1);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    ControlKind Kind() const { return kind_; }
    const std::string& Name() const { return name_; }
    const Rect& Bounds() const { return bounds_; }
    void SetBounds(const Rect& bounds);
    int TabOrder() const { return tabOrder_; }
    Align GetAlign() const { return align_; }
    void SetAlign(Align align) { align_ = align; }
    // What a screen reader speaks for the control where no label names it as a listener needs; null for none.
    const char* ScreenReaderName() const { return screenReaderName_; }
    void SetScreenReaderName(const char* name) { screenReaderName_ = name; }

    Control* Parent() const { return parent_; }
    const std::vector<std::unique_ptr<Control>>& Children() const { return children_; }
    template <class T>
    T& Add(std::unique_ptr<T> child) {
        T& added = *child;
        AddChild(std::move(child));
        return added;
    }
    // Depth-first search by name; null when absent.
    Control* Find(const std::string& name);
    // The control of that name, which must be of that kind; a fault otherwise.
    Control& FindOfKind(const std::string& name, ControlKind kind);
    template <class T>
    T& Get(const std::string& name) {
        return static_cast<T&>(FindOfKind(name, T::kKind));
    }

    // Whether this control would be seen: itself and every container above it shown.
    bool Showing() const;

    void AttachPeer(ControlPeer* peer) { peer_ = peer; }
    ControlPeer* Peer() const { return peer_; }
    void Update();  // TControl.Update

    // Loading from a stored layout has finished: the owner has bound its handlers.
    virtual void Loaded();

protected:
    void NotifyChanged();
    virtual bool ShowsChild(const Control&) const { return true; }

private:
    void AddChild(std::unique_ptr<Control> child);

    ControlKind kind_;
    std::string name_;
    Rect bounds_;
    int tabOrder_;
    Align align_ = Align::None;
    const char* screenReaderName_ = nullptr;
    Control* parent_ = nullptr;
    std::vector<std::unique_ptr<Control>> children_;
    ControlPeer* peer_ = nullptr;
};

}  // namespace oxu::ui
