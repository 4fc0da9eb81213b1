#pragma once
// The font of a form in a language: the dialog font that Windows gives that
// language's programs.
#include "platform/ui/Form.h"
#include "texts/Languages.h"

namespace oxu::ui {

// English keeps the layout's own font; the languages of Western Europe keep
// its face; the others take the face that Windows' dialogs use for them
// (its "MS Shell Dlg" in that language), named with their script, so that a
// Windows without that face still draws the letters in one that has them.
TextFont DialogFont(texts::Language language);

}  // namespace oxu::ui
