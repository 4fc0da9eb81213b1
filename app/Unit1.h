#pragma once
// TForm1: the wizard. Its steps are the click handlers of the pages' buttons.
#include <memory>
#include <string>

#include "install/InstallPlan.h"
#include "payload/DeZLIB.h"
#include "platform/Services.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "texts/Translation.h"

namespace oxu {

class TForm1 {
public:
    enum PageIndex { kGetInstallPath = 0, kDecompress = 1, kMakeLinks = 2, kFinished = 3 };

    // Loads the stored layout in the language of `translation`, which outlives
    // the form, binds the handlers and runs FormCreate.
    explicit TForm1(Services& services, const texts::Translation& translation = texts::kEnglishTranslation);
    ~TForm1();
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    ui::Form& Form() { return *form_; }

    void FormCreate();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Exit1ButtonClick();
    void Button4Click();
    void DeZLIBDeZLibProgress(TDeZLIB& Sender, const std::string& filename, std::int32_t filebyteswritten,
                              std::int32_t filebytes, std::int32_t totalbyteswritten, std::int32_t totalbytes);

    // The form's fields.
    std::string InstallDir;
    std::string LinkDir;
    std::string LinkBaseDir;
    std::string LinkSubDir;

private:
    // The install step after the empty-path check; its failure is the step's error report.
    Status InstallFiles(const std::string& typed);
    // The end of the install step: offers the Start-menu folders for the links and shows page 2.
    void OfferLinkFolders();

    Services& services_;
    const texts::Translation& translation_;
    InstallPlan plan_;
    std::unique_ptr<ui::Form> form_;

public:
    ui::Notebook& Notebook;
    ui::Label& Label1;
    ui::Label& Label6;
    ui::Button& Button1;
    ui::Edit& InstallPathEdit;
    ui::Button& Button3;
    ui::Button& Exit1Button;
    ui::Label& Label7;
    ui::Label& PathLabel;
    ui::Label& FileLabel;
    ui::Label& Label2;
    ui::ProgressBar& ProgressBar1;
    ui::Label& Label3;
    ui::ProgressBar& ProgressBar;
    ui::Label& Label5;
    ui::ComboBox& ComboEdit;
    ui::Button& Button2;
    ui::Button& Exit2Button;
    ui::Label& Label4;
    ui::Button& Button4;
    TDeZLIB DeZLIB;
};

}  // namespace oxu
