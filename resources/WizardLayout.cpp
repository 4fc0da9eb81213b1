// The wizard's stored layout: four notebook pages, positions in 96-DPI units
// as designed. A label's row comes just before that of the box it names: its
// window is made there among its siblings, where Windows looks for a box's
// name. A screen reader's own name goes where a label's text has a colon
// ("Install to :") or where Windows takes no label (the bars).
#include "resources/WizardLayout.h"

namespace oxu {

namespace {

using ui::ButtonRole;
using ui::ControlKind;
using ui::kFormRow;
using texts::TextId;

enum Row { kNotebook, kPage0, kPage1, kPage2, kPage3 };

constexpr ui::ControlLayout kControls[] = {
    {ControlKind::Notebook, "Notebook", kFormRow, "", {0, 0, 268, 156}, 0, ButtonRole::None, 0, ui::Align::Client},
    {ControlKind::Page, "", kNotebook, "GetInstallPath", {0, 0, 268, 156}},
    {ControlKind::Page, "", kNotebook, "Decompress", {0, 0, 268, 156}},
    {ControlKind::Page, "", kNotebook, "MakeLinks", {0, 0, 268, 156}},
    {ControlKind::Page, "", kNotebook, "Finished", {0, 0, 268, 156}},

    {ControlKind::Label, "Label1", kPage0, TextId::kInstallHeading, {56, 16, 89, 16}},
    {ControlKind::Button, "Button1", kPage0, TextId::kInstallButton, {40, 112, 75, 25}, 0, ButtonRole::Default},
    {ControlKind::Label, "Label6", kPage0, TextId::kInstallToLabel, {16, 48, 54, 16}},
    {.kind = ControlKind::Edit, .name = "InstallPathEdit", .parent = kPage0, .caption = "", .bounds = {8, 72, 217, 24},
     .tabOrder = 1, .screenReaderName = TextId::kInstallToName},
    {ControlKind::Button, "Button3", kPage0, "...", {232, 72, 25, 25}, 2},
    {ControlKind::Button, "Exit1Button", kPage0, TextId::kExitButton, {152, 112, 75, 25}, 3, ButtonRole::Cancel},

    {ControlKind::Label, "Label7", kPage1, TextId::kInstallingToLabel, {16, 8, 72, 16}},
    {ControlKind::Label, "PathLabel", kPage1, "?", {16, 32, 7, 16}},
    {ControlKind::Label, "FileLabel", kPage1, TextId::kPleaseWait, {16, 56, 69, 16}},
    {ControlKind::Label, "Label2", kPage1, TextId::kFileBar, {16, 88, 22, 16}},
    {.kind = ControlKind::ProgressBar, .name = "ProgressBar1", .parent = kPage1, .caption = "",
     .bounds = {64, 88, 185, 14}, .tabOrder = 0, .screenReaderName = TextId::kFileBar},
    {ControlKind::Label, "Label3", kPage1, TextId::kTotalBar, {16, 120, 31, 16}},
    {.kind = ControlKind::ProgressBar, .name = "ProgressBar", .parent = kPage1, .caption = "",
     .bounds = {64, 120, 185, 14}, .tabOrder = 1, .screenReaderName = TextId::kTotalBar},

    {ControlKind::Label, "Label5", kPage2, TextId::kLinkFolderLabel, {16, 24, 110, 16}},
    {.kind = ControlKind::ComboBox, .name = "ComboEdit", .parent = kPage2, .caption = "", .bounds = {16, 64, 227, 24},
     .tabOrder = 1, .itemHeight = 16, .screenReaderName = TextId::kLinkFolderName},
    {ControlKind::Button, "Button2", kPage2, TextId::kOkButton, {40, 112, 75, 25}, 0, ButtonRole::Default},
    {ControlKind::Button, "Exit2Button", kPage2, TextId::kExitButton, {152, 112, 75, 25}, 2, ButtonRole::Cancel},

    {ControlKind::Label, "Label4", kPage3, TextId::kInstallationFinished, {64, 48, 112, 16}},
    {ControlKind::Button, "Button4", kPage3, TextId::kExitButton, {96, 112, 75, 25}, 0, ButtonRole::Default},
};

}  // namespace

const ui::FormLayout kWizardLayout{"Form1", TextId::kInstallerCaption, ui::BorderStyle::Dialog, 268, 156, kControls};

}  // namespace oxu
