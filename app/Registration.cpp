#include "app/Unit1.h"
#include "install/WriteRegistration.h"
#include "system/MakePath.h"

namespace oxu {

void TForm1::Button2Click() {
    LinkSubDir = ComboEdit.Text();
    // The link folder takes the rights of the Start menu it is made in.
    auto made = MakePath(services_.fileSystem, LinkBaseDir + LinkSubDir, Folder(LinkBaseDir));
    if (!made.ok()) return services_.application.ShowError(made.failure(), translation_);
    LinkDir = made->reached.Path();
    // The form's fields are what the steps hand on to one another.
    plan_.installDir = Folder(InstallDir);
    PlanRegistration(plan_, std::move(made->reached));
    // Keys and links that cannot be made are passed over, as the registry class and the shell do.
    const RegistrationOutcome outcome = WriteRegistration(plan_, services_.registry, services_.shellLinks);
    if (!outcome.stopped.ok()) return services_.application.ShowError(outcome.stopped.failure(), translation_);
    Notebook.SetPageIndex(kFinished);
}

}  // namespace oxu
