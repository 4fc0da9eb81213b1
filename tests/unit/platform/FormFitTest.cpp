// A form whose translated texts need more room than its layout gives: it
// widens by one factor (and grows taller for a higher font), its texts then
// fit, and no two controls that were apart come to overlap; a form whose
// texts fit keeps its layout exactly.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Controls.h"
#include "platform/ui/FormLayout.h"
#include "resources/ChooseDirectoryLayout.h"
#include "resources/WizardLayout.h"

namespace oxu::ui {
namespace {

// Every character as wide as `perCharacter` units; the line as high as `lineHeight`.
MeasureText Monospaced(int perCharacter, int lineHeight = kDesignLineHeight) {
    return [=](std::string_view text) { return TextSize{static_cast<int>(text.size()) * perCharacter, lineHeight}; };
}

// A page as the wizard's: a heading, a label before a bar on one line, two buttons side by side.
enum Row { kPage, kHeading, kBarLabel, kBar, kLeftButton, kRightButton };
constexpr ControlLayout kRows[] = {
    {ControlKind::Page, "", kFormRow, "", {0, 0, 200, 100}},
    {ControlKind::Label, "Heading", kPage, "Heading", {16, 8, 42, 16}},
    {ControlKind::Label, "BarLabel", kPage, "File", {16, 40, 24, 16}},
    {ControlKind::ProgressBar, "Bar", kPage, "", {64, 40, 120, 14}},
    {ControlKind::Button, "Left", kPage, "OK", {20, 64, 75, 25}},
    {ControlKind::Button, "Right", kPage, "Exit", {95, 64, 75, 25}},
};
constexpr FormLayout kPageLayout{"Form", texts::TextId::kInstallerCaption, BorderStyle::Dialog, 200, 100, kRows};

std::vector<Rect> AllBounds(const Control& parent) {
    std::vector<Rect> all{parent.Bounds()};
    for (const auto& child : parent.Children())
        for (const Rect& r : AllBounds(*child)) all.push_back(r);
    return all;
}

Control& Row(Form& form, int row) {
    Control* page = form.Children().front().get();
    return row == kPage ? *page : *page->Children().at(static_cast<std::size_t>(row - 1));
}

TEST(FormFit, FormsWhoseTextsFitKeepTheirLayoutExactly) {
    for (const FormLayout* layout : {&kPageLayout, &kWizardLayout, &kChooseDirectoryLayout}) {
        auto form = CreateForm(*layout);
        const std::vector<Rect> before = AllBounds(*form);
        GrowToFit(*form, Monospaced(5));
        EXPECT_EQ(AllBounds(*form), before) << layout->name;
    }
}

struct LongText {
    int row;
    const char* caption;
};

// Each case makes one text too long for its place in its own way.
TEST(FormFit, AFormWidensByOneFactorUntilEveryTextFits) {
    for (const LongText& c : {LongText{kLeftButton, "A very long button"}, LongText{kBarLabel, "Very long file"},
                              LongText{kHeading, "A heading far longer than the page is wide"}}) {
        SCOPED_TRACE(c.caption);
        auto form = CreateForm(kPageLayout);
        Control& grown = Row(*form, c.row);
        if (grown.Kind() == ControlKind::Button)
            static_cast<Button&>(grown).SetCaption(c.caption);
        else
            static_cast<Label&>(grown).SetCaption(c.caption);
        const std::vector<Rect> before = AllBounds(*form);
        GrowToFit(*form, Monospaced(6));

        const int text = static_cast<int>(std::string_view(c.caption).size()) * 6;
        const Rect& b = grown.Bounds();
        if (c.row == kLeftButton) {
            EXPECT_GE(b.width, text + 8);
        } else {
            const int right = c.row == kBarLabel ? Row(*form, kBar).Bounds().left : Row(*form, kPage).Bounds().width;
            EXPECT_LE(b.left + text, right);
        }

        // One factor across: the form and every control widen alike; nothing moves up or down.
        EXPECT_GT(form->Width(), 200);
        const std::vector<Rect> after = AllBounds(*form);
        const double factor = form->Width() / 200.0;
        for (std::size_t i = 0; i < after.size(); ++i) {
            EXPECT_NEAR(after[i].left, before[i].left * factor, 1) << i;
            EXPECT_NEAR(after[i].width, before[i].width * factor, 1) << i;
            EXPECT_EQ(after[i].top, before[i].top) << i;
            EXPECT_EQ(after[i].height, before[i].height) << i;
        }
        // The buttons that touched still touch; the bar still follows its label's line.
        EXPECT_EQ(Row(*form, kLeftButton).Bounds().left + Row(*form, kLeftButton).Bounds().width,
                  Row(*form, kRightButton).Bounds().left);
        // What fits now stays as it is.
        GrowToFit(*form, Monospaced(6));
        EXPECT_EQ(AllBounds(*form), after);
    }
}

TEST(FormFit, AHigherFontMakesTheFormTallerAndNoWider) {
    auto form = CreateForm(kPageLayout);
    const std::vector<Rect> before = AllBounds(*form);
    GrowToFit(*form, Monospaced(5, 24));
    EXPECT_EQ(form->Width(), 200);
    EXPECT_EQ(form->Height(), 150);
    const std::vector<Rect> after = AllBounds(*form);
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].left, before[i].left) << i;
        EXPECT_EQ(after[i].width, before[i].width) << i;
        EXPECT_NEAR(after[i].top, before[i].top * 1.5, 1) << i;
        EXPECT_NEAR(after[i].height, before[i].height * 1.5, 1) << i;
    }
}

// The folder dialog's buttons sit in a panel.
TEST(FormFit, ControlsInsidePanelsWidenWithTheForm) {
    auto form = CreateForm(kChooseDirectoryLayout);
    auto& cancel = form->Get<Button>("Button2");
    cancel.SetCaption("A cancel button of many words");
    GrowToFit(*form, Monospaced(6));
    EXPECT_GE(cancel.Bounds().width, 29 * 6 + 8);
    EXPECT_GT(form->Width(), 336);
}

}  // namespace
}  // namespace oxu::ui
