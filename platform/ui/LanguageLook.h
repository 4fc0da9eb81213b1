#pragma once
// How a form looks in a language: the dialog font that Windows gives that
// language's programs, and for Arabic and Hebrew a mirrored window.
#include "platform/ui/Form.h"
#include "texts/Languages.h"

namespace oxu::ui {

// English keeps the layout's own font; the languages of Western Europe keep
// its face; the others take the face that Windows' dialogs use for them
// (its "MS Shell Dlg" in that language), named with their script, so that a
// Windows without that face still draws the letters in one that has them.
TextFont DialogFont(texts::Language language);

// Set when the form is made, before its window is.
void ShowInLanguage(Form& form, texts::Language language);

}  // namespace oxu::ui
