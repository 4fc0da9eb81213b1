// What a screen reader finds in the real wizard, asked from another process
// as a screen reader asks: the install folder's box is named after its label
// (on Windows, by the name that the program gives it in the label's place).
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/E2eEnvironment.h"
#include "tests/e2e/WindowDriver.h"

#include <oleacc.h>

namespace oxu::e2e {
namespace {

// The name that a screen reader speaks for a control; empty for none.
std::string AccessibleName(HWND control) {
    ::CoInitialize(nullptr);
    IAccessible* accessible = nullptr;
    if (FAILED(::AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                            reinterpret_cast<void**>(&accessible))))
        return {};
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    std::string spoken;
    if (accessible->get_accName(self, &name) == S_OK && name) {
        char text[256] = {};
        ::WideCharToMultiByte(CP_UTF8, 0, name, -1, text, sizeof text - 1, nullptr, nullptr);
        spoken = text;
    }
    ::SysFreeString(name);
    accessible->Release();
    return spoken;
}

TEST(ScreenReaderWindow, TheInstallFolderBoxIsNamedAfterItsLabel) {
    ProgramUnderTest setup(SetupExe());
    HWND window = setup.WaitForWindow("OXU Installer");
    ASSERT_NE(window, nullptr);
    const std::string name = AccessibleName(FindControlOfClass(window, "Edit")->window);
    EXPECT_TRUE(name == "Install to :" || name == "Install to") << name;
    Click(FindControl(window, "Button", "Exit")->window);
    EXPECT_EQ(setup.WaitForExit(), 0u);
}

}  // namespace
}  // namespace oxu::e2e
