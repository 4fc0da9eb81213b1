/*
 * Gives each standard control its state: a caption, a text, a list or a position that the program
 * sets and reads back. CreateForm builds these controls from layout rows and hands each one to its
 * parent. Where the user can type, the text has two ways in: SetText for the program and
 * TextEditedByUser for what the peer reports. A Notebook keeps its pages as ordinary child
 * controls and picks the active one by index.
 */
#pragma once
// The simple controls of the forms: each holds what the user sees of it.
#include <string>
#include <vector>

#include "platform/Callback.h"
#include "platform/ui/Control.h"

namespace oxu::ui {

// Takes no tab order, unlike the controls the user can reach with the keyboard.
class Label : public Control {
public:
    static constexpr ControlKind kKind = ControlKind::Label;
    Label(std::string name, Rect bounds, std::string caption);
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);

private:
    std::string caption_;
};

class Edit : public Control {
public:
    static constexpr ControlKind kKind = ControlKind::Edit;
    Edit(std::string name, Rect bounds, int tabOrder);
    const std::string& Text() const { return text_; }
    void SetText(const std::string& text);
    // The user typed: the peer already shows it.
    void TextEditedByUser(const std::string& text) { text_ = text; }

private:
    std::string text_;
};

enum class ButtonRole { None, Default, Cancel };

class Button : public Control {
public:
    static constexpr ControlKind kKind = ControlKind::Button;
    // A modalResult of 0 stands for no result: Form::SetModalResult asks the host to close only
    // for another value.
    Button(std::string name, Rect bounds, int tabOrder, std::string caption, ButtonRole role = ButtonRole::None,
           int modalResult = 0);
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    ButtonRole Role() const { return role_; }
    int ModalResult() const { return modalResult_; }

    // Runs the click handler, then closes a modal form with the button's result.
    void Click();
    Callback<void()> onClick;

private:
    std::string caption_;
    ButtonRole role_;
    int modalResult_;
};

class ComboBox : public Control {
public:
    static constexpr ControlKind kKind = ControlKind::ComboBox;
    ComboBox(std::string name, Rect bounds, int tabOrder, int itemHeight);
    const std::vector<std::string>& Items() const { return items_; }
    void ClearItems();
    void AddItem(const std::string& item);
    // The text is a string of its own, not an index into Items(), so it can hold words that no
    // item has.
    const std::string& Text() const { return text_; }
    void SetText(const std::string& text);
    void TextEditedByUser(const std::string& text) { text_ = text; }
    int ItemHeight() const { return itemHeight_; }

private:
    std::vector<std::string> items_;
    std::string text_;
    int itemHeight_;
};

class ProgressBar : public Control {
public:
    static constexpr ControlKind kKind = ControlKind::ProgressBar;
    ProgressBar(std::string name, Rect bounds, int tabOrder);
    int Position() const { return position_; }
    void SetPosition(int position);  // kept within 0..100
    static constexpr int kMin = 0;
    static constexpr int kMax = 100;

private:
    int position_ = 0;
};

class Panel : public Control {
public:
    static constexpr ControlKind kKind = ControlKind::Panel;
    // Takes no caption; a panel that shows one gets it through SetCaption.
    Panel(std::string name, Rect bounds, int tabOrder, Align align);
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);

private:
    std::string caption_;
};

// A page of a notebook: shown only while it is the notebook's active page.
class Page : public Control {
public:
    static constexpr ControlKind kKind = ControlKind::Page;
    // Takes no name or tab order, and the caption has no setter, so it stays as built.
    Page(std::string caption, Rect bounds);
    const std::string& Caption() const { return caption_; }

private:
    std::string caption_;
};

class Notebook : public Control {
public:
    static constexpr ControlKind kKind = ControlKind::Notebook;
    Notebook(std::string name, Rect bounds, int tabOrder);
    Page& AddPage(const std::string& caption);
    Page& PageAt(int index);
    // Counts every child, so only pages may be added to a notebook; those CreateForm adds count
    // without passing through AddPage.
    int PageCount() const { return static_cast<int>(Children().size()); }
    int PageIndex() const { return pageIndex_; }
    void SetPageIndex(int index);

protected:
    bool ShowsChild(const Control& child) const override;

private:
    // Starts at 0, so the first page added is the active one without a call to SetPageIndex.
    int pageIndex_ = 0;
};

}  // namespace oxu::ui
