/*
 * Sets up the wizard's window and its first page. The constructor builds the form from the stored
 * layout, looks up the controls in it by name and ties the buttons to their click handlers.
 * FormCreate then fills in what is known only at run time: the version in the heading and the
 * proposed folder. Closing the form is all that the two exit buttons and Button4 do.
 */
#include "app/Unit1.h"

#include "install/Proposal.h"
#include "product/Product.h"
#include "resources/WizardLayout.h"

namespace oxu {

// Members are initialised in the order the class declares them, so form_ must stay declared ahead
// of the control references, which are looked up in it.
TForm1::TForm1(Services& services, const texts::Translation& translation)
    : services_(services),
      translation_(translation),
      form_(ui::CreateForm(kWizardLayout, translation)),
      Notebook(form_->Get<ui::Notebook>("Notebook")),
      Label1(form_->Get<ui::Label>("Label1")),
      Label6(form_->Get<ui::Label>("Label6")),
      Button1(form_->Get<ui::Button>("Button1")),
      InstallPathEdit(form_->Get<ui::Edit>("InstallPathEdit")),
      Button3(form_->Get<ui::Button>("Button3")),
      Exit1Button(form_->Get<ui::Button>("Exit1Button")),
      Label7(form_->Get<ui::Label>("Label7")),
      PathLabel(form_->Get<ui::Label>("PathLabel")),
      FileLabel(form_->Get<ui::Label>("FileLabel")),
      Label2(form_->Get<ui::Label>("Label2")),
      ProgressBar1(form_->Get<ui::ProgressBar>("ProgressBar1")),
      Label3(form_->Get<ui::Label>("Label3")),
      ProgressBar(form_->Get<ui::ProgressBar>("ProgressBar")),
      Label5(form_->Get<ui::Label>("Label5")),
      ComboEdit(form_->Get<ui::ComboBox>("ComboEdit")),
      Button2(form_->Get<ui::Button>("Button2")),
      Exit2Button(form_->Get<ui::Button>("Exit2Button")),
      Label4(form_->Get<ui::Label>("Label4")),
      Button4(form_->Get<ui::Button>("Button4")),
      DeZLIB(services.resources, services.fileSystem) {
    // The handlers capture this, which stays valid because the class can be neither copied nor
    // moved.
    Button1.onClick = [this] { Button1Click(); };
    Button2.onClick = [this] { Button2Click(); };
    Button3.onClick = [this] { Button3Click(); };
    Exit1Button.onClick = [this] { Exit1ButtonClick(); };
    Exit2Button.onClick = [this] { Exit1ButtonClick(); };
    Button4.onClick = [this] { Button4Click(); };
    DeZLIB.OnDeZLibProgress = [this](TDeZLIB& sender, const std::string& name, std::int32_t fileDone,
                                     std::int32_t fileSize, std::int32_t totalDone, std::int32_t total) {
        DeZLIBDeZLibProgress(sender, name, fileDone, fileSize, totalDone, total);
    };
    // Comes last because it writes to controls bound above.
    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::FormCreate() {
    Label1.SetCaption(translation_.Format(texts::TextId::kInstallHeading, {kProductVersion}));
    Notebook.SetPageIndex(kGetInstallPath);
    // The proposal is kept in InstallDir and shown in the edit, so both start out equal.
    InstallDir = ProposeInstallFolder(services_.registry, services_.fileSystem);
    InstallPathEdit.SetText(InstallDir);
}

void TForm1::Exit1ButtonClick() { form_->Close(); }

void TForm1::Button4Click() { form_->Close(); }

}  // namespace oxu
