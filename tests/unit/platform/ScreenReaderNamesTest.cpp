// The names that the installer's forms hand to the screen-reader service:
// for the progress bars and the folder tree, which no label names, and for
// the two input boxes, whose labels end in a colon ("Install to :").
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/ui/FormLayout.h"
#include "platform/ui/ScreenReaderNames.h"
#include "resources/ChooseDirectoryLayout.h"
#include "resources/WizardLayout.h"

namespace oxu::ui {
namespace {

class RecordedNames : public ScreenReaderNames {
public:
    void Name(const Control& control, const char* name) override { given.emplace_back(control.Name(), name); }

    std::vector<std::pair<std::string, std::string>> given;
};

TEST(ScreenReaderNames, TheFormsNameTheirInputBoxesBarsAndTree) {
    RecordedNames names;
    GiveScreenReaderNames(*CreateForm(kWizardLayout), names);
    GiveScreenReaderNames(*CreateForm(kChooseDirectoryLayout), names);
    const std::vector<std::pair<std::string, std::string>> expected{
        {"InstallPathEdit", "Install to"}, {"ProgressBar1", "File"},
        {"ProgressBar", "Total"},          {"ComboEdit", "Create links under"},
        {"DirectoryListTree1", "Choose a Directory"},
    };
    EXPECT_EQ(names.given, expected);
}

}  // namespace
}  // namespace oxu::ui
