#pragma once
#include <string>

#include "platform/Callback.h"
#include "platform/ui/Control.h"
#include "texts/Languages.h"

namespace oxu::ui {

class Form;

// Whoever shows a form: it learns when the form asks to close.
class FormHost {
public:
    virtual ~FormHost() = default;
    virtual void FormCloseRequested(Form& form) = 0;
};

enum class BorderStyle { Dialog, SizeToolWindow };

// The letters a font must hold: where its named face is missing, the system
// takes another face that holds them.
enum class FontScript { Default, Western, CentralEuropean, Cyrillic, Greek, Turkish, Hebrew, Arabic, Japanese, Korean,
                        SimplifiedChinese, TraditionalChinese };

struct TextFont {
    std::string name = "MS Sans Serif";
    int height = -13;
    FontScript script = FontScript::Default;
};

class Form : public Control {
public:
    static constexpr ControlKind kKind = ControlKind::Form;
    // size is the client area for a dialog frame and the outer size for a sizeable one.
    Form(std::string name, std::string caption, BorderStyle border, int width, int height);

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    BorderStyle Border() const { return border_; }
    // The language of the form's texts, by which a window lays itself out (right to left).
    texts::Language Language() const { return language_; }
    void SetLanguage(texts::Language language) { language_ = language; }
    const TextFont& Font() const { return font_; }

    int Width() const { return Bounds().width; }
    int Height() const { return Bounds().height; }
    void SetWidth(int width);
    void SetHeight(int height);
    // The window got this size, when it was made or resized: the peer already
    // shows it. The resize event follows even when the size is the same.
    void WindowSized(int width, int height);

    void Activate();  // the form became the active window

    void Close();  // TCustomForm.Close
    void SetHost(FormHost* host) { host_ = host; }

    int ModalResult() const { return modalResult_; }
    void SetModalResult(int result);

    Callback<void()> onActivate;
    Callback<void()> onResize;

private:
    void Resized();

    std::string caption_;
    BorderStyle border_;
    texts::Language language_ = texts::Language::kEnglish;
    TextFont font_;
    FormHost* host_ = nullptr;
    int modalResult_ = 0;
};

}  // namespace oxu::ui
