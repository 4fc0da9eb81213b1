#pragma once
// TChooseDirectoryForm: the modal dialog in which the user picks the folder
// under which the product is installed. The top panel shows the install
// folder that would result.
#include <memory>
#include <string>

#include "dirtree/DirectoryListTree.h"
#include "platform/Drives.h"
#include "platform/FileSystem.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "texts/Translation.h"

namespace oxu {

class TChooseDirectoryForm {
public:
    // The product's folder below the chosen one.
    static constexpr const char* kProductFolder = "OXU";
    static constexpr int kMinWidth = 300;
    static constexpr int kMinHeight = 250;

    // Loads the stored layout in the language of `translation`, which outlives
    // the form, and binds the handlers; the tree then loads its drives.
    TChooseDirectoryForm(Drives& drives, FileSystem& fileSystem, const texts::Translation& translation = texts::kEnglishTranslation);
    ~TChooseDirectoryForm();
    TChooseDirectoryForm(const TChooseDirectoryForm&) = delete;
    TChooseDirectoryForm& operator=(const TChooseDirectoryForm&) = delete;

    ui::Form& Form() { return *form_; }

    void DirectoryListTree1Loaded(ui::Control& Sender);
    void DirectoryListTree1Change(ui::Control& Sender, const std::string& DirectoryPath);
    void FormResize();
    void FormActivate();

private:
    const texts::Translation& translation_;
    std::unique_ptr<ui::Form> form_;

public:
    ui::Panel& Panel1;
    ui::Panel& Panel3;
    TDirectoryListTree& DirectoryListTree1;
    ui::Button& Button1;
    ui::Button& Button2;
};

}  // namespace oxu
