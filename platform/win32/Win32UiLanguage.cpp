#include "platform/win32/Win32UiLanguage.h"

#include "platform/win32/Win32Api.h"

namespace oxu::win32 {

// Not the user's locale (formats, the ANSI code page): the language that the
// user chose for Windows' own menus and dialogs, which a setup program follows.
std::uint16_t Win32UiLanguage::UserDefaultUiLanguage() { return ::GetUserDefaultUILanguage(); }

}  // namespace oxu::win32
