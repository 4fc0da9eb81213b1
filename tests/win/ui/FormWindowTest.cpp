// Forms and their controls in real windows under Wine: the resize event when
// a form's window is made, and texts that reach a control's window other than
// by typing.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/win32/Win32Api.h"

#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/win32/Win32Application.h"
#include "platform/win32/Win32FormWindow.h"

namespace oxu::win32 {
namespace {

TEST(FormWindow, MakingTheWindowRaisesTheResizeAtItsSize) {
    for (const ui::BorderStyle border : {ui::BorderStyle::Dialog, ui::BorderStyle::SizeToolWindow}) {
        ui::Form form("Form", "sized", border, 336, 316);
        std::vector<std::pair<int, int>> seen;
        form.onResize = [&] { seen.emplace_back(form.Width(), form.Height()); };
        Win32FormWindow window(form, ::GetModuleHandleA(nullptr), nullptr);
        ASSERT_FALSE(seen.empty()) << static_cast<int>(border);
        EXPECT_EQ(seen.front(), std::make_pair(336, 316)) << static_cast<int>(border);
    }
}

class ControlWindows : public ::testing::Test {
protected:
    ControlWindows() : form_("Form", "texts", ui::BorderStyle::Dialog, 300, 100) {
        edit_ = &form_.Add(std::make_unique<ui::Edit>("Edit", ui::Rect{8, 8, 200, 24}, 0));
        combo_ = &form_.Add(std::make_unique<ui::ComboBox>("Combo", ui::Rect{8, 40, 200, 24}, 1, 16));
        window_.emplace(form_, ::GetModuleHandleA(nullptr), nullptr);
    }

    Win32Application application_{::GetModuleHandleA(nullptr)};
    ui::Form form_;
    ui::Edit* edit_;
    ui::ComboBox* combo_;
    std::optional<Win32FormWindow> window_;  // after the controls are in the form
};

// As accessibility and automation tools set a text: on the window, without keys.
TEST_F(ControlWindows, ATextSetOnTheWindowIsTheControlsText) {
    const char* text = "Games\\OXU";
    ::SendMessageA(PeerOf(*edit_)->Window(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    EXPECT_EQ(edit_->Text(), text);
    ::SendMessageA(PeerOf(*combo_)->Window(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    EXPECT_EQ(combo_->Text(), text);
}

TEST_F(ControlWindows, TheEditBoxTakesMoreThanTheSystemsDefaultLimit) {
    const std::string typed(40000, 'x');  // beyond both 30000 and 32767
    ::SendMessageA(PeerOf(*edit_)->Window(), EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(typed.c_str()));
    EXPECT_EQ(edit_->Text().size(), typed.size());
}

}  // namespace
}  // namespace oxu::win32
