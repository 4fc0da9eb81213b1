/*
 * Lets the user pick a parent folder in a dialog that starts at Program Files; on OK the product
 * folder is appended to the choice.
 */
#include "app/Unit1.h"
#include "dirtree/ChooseDirectory.h"
#include "system/FolderLookups.h"

namespace oxu {

void TForm1::Button3Click() {
    TChooseDirectoryForm dialog(services_.drives, services_.fileSystem, translation_);
    dialog.DirectoryListTree1.SelectPath(GetProgramFilesDir(services_.registry) + "\\");
    if (services_.application.ShowModal(dialog.Form()) != mb::kIdOk) return;
    InstallDir = dialog.DirectoryListTree1.GetSelectedPath() + TChooseDirectoryForm::kProductFolder + "\\";
    // Button1Click installs to this edit box's text, so setting InstallDir alone would not change
    // the target.
    InstallPathEdit.SetText(InstallDir);
}

}  // namespace oxu
