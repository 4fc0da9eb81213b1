// The wizard and the folder dialog in each language at the system DPI of the
// run (the runner sets it, as for the layout's own tests): every text
// measured in its control's own font fits its control, drawn with glyphs of
// that font (not the boxes of missing ones); English keeps the stored layout
// exactly; the Arabic and Hebrew forms are mirrored, their folder tree too,
// while the boxes that hold paths read left to right.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Controls.h"
#include "platform/ui/FormLayout.h"
#include "platform/win32/Win32Dpi.h"
#include "platform/win32/Win32FormWindow.h"
#include "platform/win32/Win32Resources.h"
#include "product/Product.h"
#include "resources/ChooseDirectoryLayout.h"
#include "resources/WizardLayout.h"
#include "tests/win/ui/ShownForms.h"
#include "texts/Translation.h"

namespace oxu::win32 {
namespace {

using texts::Language;
using texts::TextId;

constexpr const char* kPath = "C:\\Program Files (x86)\\OXU\\";

void SetCaption(ui::Control& control, const std::string& text) {
    if (control.Kind() == ui::ControlKind::Button) static_cast<ui::Button&>(control).SetCaption(text);
    if (control.Kind() == ui::ControlKind::Label) static_cast<ui::Label&>(control).SetCaption(text);
    if (control.Kind() == ui::ControlKind::Panel) static_cast<ui::Panel&>(control).SetCaption(text);
}

// The forms as the programs make them, with what they fill in at run time: the version, and the folder.
std::unique_ptr<ui::Form> WizardIn(const texts::Translation& t) {
    auto form = ui::CreateForm(kWizardLayout, t);
    SetCaption(*form->Find("Label1"), t.Format(TextId::kInstallHeading, {kProductVersion}));
    SetCaption(*form->Find("PathLabel"), kPath);
    form->Get<ui::Edit>("InstallPathEdit").SetText(kPath);
    return form;
}

std::unique_ptr<ui::Form> FolderDialogIn(const texts::Translation& t) {
    auto form = ui::CreateForm(kChooseDirectoryLayout, t);
    SetCaption(*form->Find("Panel1"), kPath);
    return form;
}

std::string TextOf(const ui::Control& control) {
    switch (control.Kind()) {
        case ui::ControlKind::Label: return static_cast<const ui::Label&>(control).Caption();
        case ui::ControlKind::Button: return static_cast<const ui::Button&>(control).Caption();
        case ui::ControlKind::Panel: return static_cast<const ui::Panel&>(control).Caption();
        default: return {};
    }
}

bool Overlap(const ui::Rect& a, const ui::Rect& b) {
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
}

bool Mirrored(HWND window) { return (::GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0; }

// Every control's text against its window, in the font that window draws with.
class FitCheck {
public:
    FitCheck(const Scale& scale, bool rightToLeft) : scale_(scale), rightToLeft_(rightToLeft) {}

    void Children(const ui::Control& parent) {
        for (const auto& child : parent.Children()) Control(*child);
    }

private:
    void Control(const ui::Control& control) {
        SCOPED_TRACE(control.Name().empty() ? "a page" : control.Name());
        const HWND window = PeerOf(control)->Window();
        const std::string text = TextOf(control);
        if (!text.empty()) {
            const auto font = reinterpret_cast<HFONT>(::SendMessageW(window, WM_GETFONT, 0, 0));
            ExpectGlyphs(font, text);
            const SIZE extent = TextExtent(font, text);
            RECT client{};
            ::GetClientRect(window, &client);
            const int margin = control.Kind() == ui::ControlKind::Button ? scale_.ToDevice(4) : 0;
            EXPECT_LE(extent.cx + 2 * margin, client.right) << text;
            EXPECT_LE(extent.cy, client.bottom) << text;
            if (control.Kind() == ui::ControlKind::Label) ExpectInsideAndClear(control, ShownRect(window));
        }
        const bool holdsPath = control.Kind() == ui::ControlKind::Edit || control.Kind() == ui::ControlKind::ComboBox ||
                               (control.Kind() == ui::ControlKind::Label && text == kPath);
        EXPECT_EQ(Mirrored(window), rightToLeft_ && !holdsPath);
        Children(control);
    }

    // Within its parent, and over no other control.
    static void ExpectInsideAndClear(const ui::Control& label, const ui::Rect& shown) {
        RECT parent{};
        ::GetClientRect(::GetParent(PeerOf(label)->Window()), &parent);
        EXPECT_GE(shown.left, 0);
        EXPECT_LE(shown.left + shown.width, parent.right);
        EXPECT_LE(shown.top + shown.height, parent.bottom);
        for (const auto& sibling : label.Parent()->Children()) {
            if (sibling.get() == &label) continue;
            EXPECT_FALSE(Overlap(shown, ShownRect(PeerOf(*sibling)->Window()))) << "over " << sibling->Name();
        }
    }

    // The font holds a glyph for every letter: none drawn as the box of a missing one.
    static void ExpectGlyphs(HFONT font, const std::string& text) {
        HDC dc = ::GetDC(nullptr);
        HGDIOBJ old = ::SelectObject(dc, font);
        std::wstring wide = Wide(text);
        std::vector<WORD> glyphs(wide.size());
        ::GetGlyphIndicesW(dc, wide.c_str(), static_cast<int>(wide.size()), glyphs.data(),
                           GGI_MARK_NONEXISTING_GLYPHS);
        wchar_t face[LF_FACESIZE]{};
        ::GetTextFaceW(dc, LF_FACESIZE, face);
        ::SelectObject(dc, old);
        ::ReleaseDC(nullptr, dc);
        for (std::size_t i = 0; i < glyphs.size(); ++i)
            EXPECT_NE(glyphs[i], 0xFFFF) << "U+" << std::hex << static_cast<unsigned>(wide[i]) << " of " << text
                                         << " in " << Utf8(face);
    }

    Scale scale_;
    bool rightToLeft_;
};

// The stored places: the form's size and those of its controls that its window does not align.
std::vector<ui::Rect> StoredBounds(const ui::Control& parent) {
    std::vector<ui::Rect> all;
    if (parent.GetAlign() == ui::Align::None) all.push_back(parent.Bounds());
    for (const auto& child : parent.Children())
        for (const ui::Rect& r : StoredBounds(*child)) all.push_back(r);
    return all;
}

// Every language at 96 and 144 DPI; German, Japanese and Arabic at every DPI the tier runs.
bool RunsAt(Language language, int dpi) {
    return dpi == 96 || dpi == 144 || language == Language::kGerman || language == Language::kJapanese ||
           language == Language::kArabic;
}

class LanguageFit : public ::testing::TestWithParam<Language> {
protected:
    void SetUp() override {
        if (!RunsAt(GetParam(), scale_.Dpi())) GTEST_SKIP() << "not at " << scale_.Dpi() << " DPI";
    }

    void ExpectFits(ui::Form& form, const ui::FormLayout& layout) {
        const std::vector<ui::Rect> designed = StoredBounds(*ui::CreateForm(layout));
        Win32FormWindow window(form, ShownForms::Instance(), nullptr);
        if (auto* notebook = static_cast<ui::Notebook*>(form.Find("Notebook")))
            for (int page = notebook->PageCount(); page-- > 0;) notebook->SetPageIndex(page);
        const Language language = GetParam();
        if (language == Language::kEnglish) {
            EXPECT_EQ(StoredBounds(form), designed);
        }
        EXPECT_EQ(Mirrored(window.Window()), texts::Info(language).rightToLeft);
        FitCheck(scale_, texts::Info(language).rightToLeft).Children(form);
    }

    Win32Resources resources_;
    const Scale scale_ = ScaleOf(nullptr);
    const texts::Translation translation_ = texts::LoadTranslation(resources_, GetParam());
};

TEST_P(LanguageFit, TheWizardsTextsFit) {
    auto form = WizardIn(translation_);
    ExpectFits(*form, kWizardLayout);
}

TEST_P(LanguageFit, TheFolderDialogsTextsFit) {
    auto form = FolderDialogIn(translation_);
    ExpectFits(*form, kChooseDirectoryLayout);
}

std::vector<Language> AllLanguages() {
    std::vector<Language> all;
    for (std::size_t i = 0; i < texts::kLanguageCount; ++i) all.push_back(static_cast<Language>(i));
    return all;
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, LanguageFit, ::testing::ValuesIn(AllLanguages()),
                         [](const auto& info) {
                             std::string tag = texts::Info(info.param).tag;
                             for (char& c : tag)
                                 if (c == '-') c = '_';
                             return tag;
                         });

}  // namespace
}  // namespace oxu::win32
