/*
 * Builds the folder dialog from its stored layout, with a directory tree put in where the layout
 * asks for a tree view. The tree's load and change events both lead to the same update of the top
 * panel, which joins the selected path and the product folder. Activation fills in translated
 * captions, and resizing enforces the minimum size and spreads the two buttons. The handlers are
 * bound before the form is told that it has loaded, because loading already raises the first of
 * these events.
 */
#include "dirtree/ChooseDirectory.h"

#include "resources/ChooseDirectoryLayout.h"

namespace oxu {

namespace {

std::unique_ptr<ui::Form> CreateChooseDirectoryForm(Drives& drives, FileSystem& fileSystem,
                                                    const texts::Translation& translation) {
    return ui::CreateForm(kChooseDirectoryLayout, translation, [&](const ui::ControlLayout& row) -> std::unique_ptr<ui::Control> {
        // Null leaves the row to the form's own creation of controls.
        if (row.kind != ui::ControlKind::TreeView) return nullptr;
        return std::make_unique<TDirectoryListTree>(row.name, row.bounds, row.tabOrder, drives, fileSystem);
    });
}

}  // namespace

TChooseDirectoryForm::TChooseDirectoryForm(Drives& drives, FileSystem& fileSystem,
                                           const texts::Translation& translation)
    : translation_(translation),
      form_(CreateChooseDirectoryForm(drives, fileSystem, translation)),
      Panel1(form_->Get<ui::Panel>("Panel1")),
      Panel3(form_->Get<ui::Panel>("Panel3")),
      DirectoryListTree1(form_->Get<TDirectoryListTree>("DirectoryListTree1")),
      Button1(form_->Get<ui::Button>("Button1")),
      Button2(form_->Get<ui::Button>("Button2")) {
    DirectoryListTree1.OnChange = [this](ui::Control& sender, const std::string& path) {
        DirectoryListTree1Change(sender, path);
    };
    DirectoryListTree1.OnLoaded = [this](ui::Control& sender) { DirectoryListTree1Loaded(sender); };
    form_->onActivate = [this] { FormActivate(); };
    form_->onResize = [this] { FormResize(); };
    form_->Loaded();
}

TChooseDirectoryForm::~TChooseDirectoryForm() = default;

void TChooseDirectoryForm::DirectoryListTree1Loaded(ui::Control&) {
    // The selected path ends in a backslash, so "C:\Games\" gives "C:\Games\OXU". With nothing
    // selected the path is empty and the product folder stands alone.
    Panel1.SetCaption(DirectoryListTree1.GetSelectedPath() + kProductFolder);
}

// The panel follows the tree's selection, whatever path the event carries.
void TChooseDirectoryForm::DirectoryListTree1Change(ui::Control& Sender, const std::string&) {
    DirectoryListTree1Loaded(Sender);
}

void TChooseDirectoryForm::FormActivate() {
    form_->SetCaption(std::string(translation_.Text(texts::TextId::kChooseDirectoryCaption)));
    Button2.SetCaption(std::string(translation_.Text(texts::TextId::kCancelButton)));
}

// Widths are the form's outer width; setting a size here raises the resize
// again, and that run finds the minimum met.
void TChooseDirectoryForm::FormResize() {
    if (form_->Width() < kMinWidth) form_->SetWidth(kMinWidth);
    const int buttonWidth = Button1.Bounds().width;
    // The free width is split into fifths: two left of the first button, one between the buttons,
    // two on the right. At width 300 with buttons of 75 the gap is 30, which puts them at 60 and
    // 165.
    const int gap = (form_->Width() - 2 * buttonWidth) / 5;
    const ui::Rect ok = Button1.Bounds();
    Button1.SetBounds(ui::Rect{2 * gap, ok.top, ok.width, ok.height});
    const ui::Rect cancel = Button2.Bounds();
    Button2.SetBounds(ui::Rect{3 * gap + buttonWidth, cancel.top, cancel.width, cancel.height});
    if (form_->Height() < kMinHeight) form_->SetHeight(kMinHeight);
}

}  // namespace oxu
