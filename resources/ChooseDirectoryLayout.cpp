// The choose-directory dialog's stored layout: a sizeable tool window whose
// tree fills the space between the top and bottom panels.
#include "resources/ChooseDirectoryLayout.h"

namespace oxu {

namespace {

using ui::Align;
using ui::ButtonRole;
using ui::ControlKind;
using ui::kFormRow;
using texts::TextId;

enum Row { kPanel1, kPanel3 };

constexpr ui::ControlLayout kControls[] = {
    {ControlKind::Panel, "Panel1", kFormRow, "", {0, 0, 328, 33}, 0, ButtonRole::None, 0, Align::Top},
    {ControlKind::Panel, "Panel3", kFormRow, "", {0, 248, 328, 41}, 1, ButtonRole::None, 0, Align::Bottom},
    // No label names the tree: the dialog's caption does.
    {.kind = ControlKind::TreeView, .name = "DirectoryListTree1", .parent = kFormRow, .caption = "",
     .bounds = {0, 33, 328, 215}, .tabOrder = 2, .align = Align::Client, .indent = 19,
     .screenReaderName = TextId::kChooseDirectoryCaption},
    {ControlKind::Button, "Button1", kPanel3, TextId::kOkButton, {72, 8, 75, 25}, 0, ButtonRole::Default, 1},
    {ControlKind::Button, "Button2", kPanel3, TextId::kCancelButton, {168, 8, 75, 25}, 1, ButtonRole::Cancel, 2},
};

}  // namespace

const ui::FormLayout kChooseDirectoryLayout{"ChooseDirectoryForm", TextId::kChooseDirectoryCaption,
                                            ui::BorderStyle::SizeToolWindow, 336, 316, kControls};

}  // namespace oxu
