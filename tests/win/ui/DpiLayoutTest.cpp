// The wizard and the folder dialog at the system DPI of the Windows under
// test (the runner sets Wine's LogPixels to the DPI given on the command
// line): every window where the stored layout puts it at that scale, within
// a pixel per edge, every text fitting its control in the form's font, and
// the tree's images drawn at the size for that DPI. A WM_DPICHANGED, as
// Windows sends it when a window moves to a screen of another DPI, does all
// of this again at the new scale.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/win/ui/ShownForms.h"
#include "platform/win32/Win32Dpi.h"

#include <commctrl.h>

namespace oxu::win32 {
namespace {

int runDpi = Scale::kDesignDpi;

// The form's font as its controls have it; panels draw in it too.
HFONT FontOf(const ui::Control& root) {
    for (const auto& child : root.Children()) {
        if (const Win32Peer* peer = PeerOf(*child))
            if (auto font = reinterpret_cast<HFONT>(::SendMessageW(peer->Window(), WM_GETFONT, 0, 0))) return font;
        if (HFONT inner = FontOf(*child)) return inner;
    }
    return nullptr;
}

bool Overlap(const ui::Rect& a, const ui::Rect& b) {
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
}

void ExpectEdges(const ui::Rect& shown, const ui::Rect& wanted) {
    EXPECT_NEAR(shown.left, wanted.left, 1);
    EXPECT_NEAR(shown.top, wanted.top, 1);
    EXPECT_NEAR(shown.left + shown.width, wanted.left + wanted.width, 1);
    EXPECT_NEAR(shown.top + shown.height, wanted.top + wanted.height, 1);
}

// Every control of a form against its model at one scale.
class LayoutCheck {
public:
    LayoutCheck(const Scale& scale, HFONT font) : scale_(scale), font_(font) {}

    void Children(const ui::Control& parent) {
        for (const auto& child : parent.Children()) Control(*child);
    }

private:
    void Control(const ui::Control& control) {
        SCOPED_TRACE(control.Name().empty() ? "a page" : control.Name());
        const HWND window = PeerOf(control)->Window();
        const ui::Rect shown = ShownRect(window);
        const ui::Rect wanted = scale_.ToDevice(control.Bounds());
        switch (control.Kind()) {
            case ui::ControlKind::Label: {
                // A label is its text: from its designed corner, as wide and high as the text.
                EXPECT_NEAR(shown.left, wanted.left, 1);
                EXPECT_NEAR(shown.top, wanted.top, 1);
                const SIZE text = TextExtent(font_, static_cast<const ui::Label&>(control).Caption());
                EXPECT_EQ(shown.width, text.cx);
                EXPECT_EQ(shown.height, text.cy);
                ExpectInsideAndClear(control, shown);
                break;
            }
            case ui::ControlKind::ComboBox: {
                // The window's height is that of the open list; the closed box is as high as the font needs.
                EXPECT_NEAR(shown.left, wanted.left, 1);
                EXPECT_NEAR(shown.top, wanted.top, 1);
                EXPECT_NEAR(shown.width, wanted.width, 2);
                EXPECT_LE(shown.height, wanted.height + 1);
                break;
            }
            default:
                ExpectEdges(shown, wanted);
        }
        if (control.Kind() == ui::ControlKind::Button)
            ExpectTextFits(window, static_cast<const ui::Button&>(control).Caption(), 4);
        if (control.Kind() == ui::ControlKind::Panel)
            ExpectTextFits(window, static_cast<const ui::Panel&>(control).Caption(), 0);
        if (control.Kind() == ui::ControlKind::Edit) ExpectTextFits(window, "Wg", 0);
        if (control.Kind() == ui::ControlKind::TreeView) ExpectTreeImages(window);
        Children(control);
    }

    // Within its page, and over no other control.
    void ExpectInsideAndClear(const ui::Control& label, const ui::Rect& shown) {
        RECT parent{};
        ::GetClientRect(::GetParent(PeerOf(label)->Window()), &parent);
        EXPECT_LE(shown.left + shown.width, parent.right);
        EXPECT_LE(shown.top + shown.height, parent.bottom);
        for (const auto& sibling : label.Parent()->Children()) {
            if (sibling.get() == &label) continue;
            EXPECT_FALSE(Overlap(shown, ShownRect(PeerOf(*sibling)->Window()))) << "over " << sibling->Name();
        }
    }

    // The text and a margin of design units on each side inside the client area.
    void ExpectTextFits(HWND window, const std::string& text, int margin) {
        RECT client{};
        ::GetClientRect(window, &client);
        const SIZE extent = TextExtent(font_, text);
        EXPECT_LE(extent.cx + 2 * scale_.ToDevice(margin), client.right) << text;
        EXPECT_LE(extent.cy, client.bottom) << text;
    }

    void ExpectTreeImages(HWND tree) {
        int width = 0;
        int height = 0;
        ASSERT_TRUE(::ImageList_GetIconSize(TreeView_GetImageList(tree, TVSIL_NORMAL), &width, &height));
        EXPECT_EQ(width, scale_.ToDevice(16));
        EXPECT_EQ(height, scale_.ToDevice(16));
        EXPECT_GE(TreeView_GetItemHeight(tree), height);
    }

    Scale scale_;
    HFONT font_;
};

// The whole form: its size, its font and every control.
void ExpectShownAt(const ui::Form& form, HWND window, const Scale& scale) {
    SCOPED_TRACE(form.Name() + " at " + std::to_string(scale.Dpi()) + " DPI");
    RECT r{};
    if (form.Border() == ui::BorderStyle::Dialog) {
        ::GetClientRect(window, &r);
        EXPECT_EQ(r.right, scale.ToDevice(form.Width()));
        EXPECT_EQ(r.bottom, scale.ToDevice(form.Height()));
    } else {
        ::GetWindowRect(window, &r);
        EXPECT_NEAR(r.right - r.left, scale.ToDevice(form.Width()), 1);
        EXPECT_NEAR(r.bottom - r.top, scale.ToDevice(form.Height()), 1);
    }
    const HFONT font = FontOf(form);
    LOGFONTW made{};
    ASSERT_TRUE(::GetObjectW(font, sizeof made, &made));
    EXPECT_EQ(made.lfHeight, scale.ToDevice(form.Font().height));
    LayoutCheck(scale, font).Children(form);
}

class DpiLayout : public ::testing::Test {
protected:
    ShownForms forms_;
};

TEST_F(DpiLayout, TheWindowsAreAtTheDpiOfTheRun) {
    EXPECT_EQ(ScaleOf(nullptr).Dpi(), runDpi) << "the runner did not set LogPixels";
    EXPECT_EQ(ScaleOf(forms_.WizardWindow().Window()).Dpi(), runDpi);
    EXPECT_EQ(ScaleOf(forms_.FolderWindow().Window()).Dpi(), runDpi);
}

TEST_F(DpiLayout, TheWizardIsItsLayoutAtTheScale) {
    forms_.ShowEveryPage();
    ExpectShownAt(forms_.Wizard().Form(), forms_.WizardWindow().Window(), Scale(runDpi));
}

TEST_F(DpiLayout, TheFolderDialogIsItsLayoutAtTheScale) {
    ExpectShownAt(forms_.FolderDialog().Form(), forms_.FolderWindow().Window(), Scale(runDpi));
}

TEST_F(DpiLayout, TheWindowIconsAreTheIconGroupsImagesForTheScale) {
    const Scale scale(runDpi);
    for (const auto& [which, size] : {std::pair{ICON_SMALL, 16}, std::pair{ICON_BIG, 32}}) {
        const auto icon = reinterpret_cast<HICON>(::SendMessageW(forms_.WizardWindow().Window(), WM_GETICON, which, 0));
        ICONINFO parts{};
        ASSERT_TRUE(::GetIconInfo(icon, &parts)) << size;
        UniqueGdiObject colour(parts.hbmColor);
        UniqueGdiObject mask(parts.hbmMask);
        BITMAP bitmap{};
        ASSERT_TRUE(::GetObjectW(colour.get(), sizeof bitmap, &bitmap));
        EXPECT_EQ(bitmap.bmWidth, scale.ToDevice(size));
        EXPECT_EQ(bitmap.bmHeight, scale.ToDevice(size));
    }
}

// Windows suggests the rectangle at the new DPI; Wine, which cannot show a
// second screen, keeps drawing the frame at its own, which the suggestion here keeps.
TEST_F(DpiLayout, MovingToAScreenOfAnotherDpiShowsBothFormsAtItsScale) {
    const Scale next(runDpi == 144 ? 192 : 144);
    // The copy page is made before the move and takes the new scale with the
    // first; the later pages are first made after it, at the new scale.
    forms_.Wizard().Notebook.SetPageIndex(1);
    struct Shown {
        ui::Form& form;
        HWND window;
    };
    for (const Shown shown : {Shown{forms_.Wizard().Form(), forms_.WizardWindow().Window()},
                              Shown{forms_.FolderDialog().Form(), forms_.FolderWindow().Window()}}) {
        RECT outer{};
        RECT client{};
        ::GetWindowRect(shown.window, &outer);
        ::GetClientRect(shown.window, &client);
        const bool dialog = shown.form.Border() == ui::BorderStyle::Dialog;
        const int frameWidth = dialog ? (outer.right - outer.left) - client.right : 0;
        const int frameHeight = dialog ? (outer.bottom - outer.top) - client.bottom : 0;
        RECT suggested{outer.left, outer.top, outer.left + next.ToDevice(shown.form.Width()) + frameWidth,
                       outer.top + next.ToDevice(shown.form.Height()) + frameHeight};
        ::SendMessageW(shown.window, WM_DPICHANGED, MAKEWPARAM(next.Dpi(), next.Dpi()),
                       reinterpret_cast<LPARAM>(&suggested));
        RECT now{};
        ::GetWindowRect(shown.window, &now);
        EXPECT_TRUE(::EqualRect(&now, &suggested)) << shown.form.Name();
        forms_.ShowEveryPage();
        ExpectShownAt(shown.form, shown.window, next);
    }
}

}  // namespace
}  // namespace oxu::win32

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (argc > 1) oxu::win32::runDpi = std::atoi(argv[1]);
    return RUN_ALL_TESTS();
}
