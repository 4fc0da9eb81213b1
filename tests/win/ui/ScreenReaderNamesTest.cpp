// What a screen reader speaks for the wizard's input boxes, read as it reads
// it: AccessibleObjectFromWindow and IAccessible::get_accName. Windows names
// an edit or combo box after the first label before it among its siblings;
// on Windows the name that the program annotates takes its place (Wine does
// not keep annotations: it answers them with E_NOTIMPL).
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "tests/win/ui/ShownForms.h"

#include <oleacc.h>

#include "platform/win32/ComPtr.h"

namespace oxu::win32 {
namespace {

std::string SpokenName(HWND window) {
    ComPtr<IAccessible> accessible;
    if (FAILED(::AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                            accessible.put_void())))
        return "(no accessible object)";
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    const HRESULT result = accessible->get_accName(self, &name);
    const std::string spoken = result == S_OK && name ? Utf8(name) : "";
    ::SysFreeString(name);
    return spoken;
}

// The first label among the siblings before a window, where Windows looks for its name.
HWND LabelBefore(HWND window) {
    for (HWND before = ::GetWindow(window, GW_HWNDPREV); before; before = ::GetWindow(before, GW_HWNDPREV)) {
        wchar_t windowClass[16] = {};
        ::GetClassNameW(before, windowClass, 16);
        if (std::wstring_view(windowClass) == L"Static") return before;
    }
    return nullptr;
}

TEST(ScreenReaderNames, TheInstallFolderAndTheLinkFolderBoxesAreNamedAfterTheirLabels) {
    ::CoInitialize(nullptr);
    ShownForms forms;
    forms.ShowEveryPage();
    TForm1& wizard = forms.Wizard();
    const struct {
        const ui::Control& box;
        const ui::Label& label;
        const char* annotated;
    } boxes[] = {
        {wizard.InstallPathEdit, wizard.Label6, "Install to"},
        {wizard.ComboEdit, wizard.Label5, "Create links under"},
    };
    for (const auto& b : boxes) {
        const HWND window = PeerOf(b.box)->Window();
        EXPECT_EQ(LabelBefore(window), PeerOf(b.label)->Window()) << b.box.Name();
        const std::string spoken = SpokenName(window);
        // Wine 8 names a combo box by its own text, as any window; Windows and later Wine as an edit box.
        const bool wine8Combo = b.box.Kind() == ui::ControlKind::ComboBox && spoken == WindowText(window);
        EXPECT_TRUE(spoken == b.label.Caption() || spoken == b.annotated || wine8Combo)
            << b.box.Name() << ": " << spoken;
    }
}

}  // namespace
}  // namespace oxu::win32
