#include <gtest/gtest.h>

#include "system/FolderRightsPolicy.h"

namespace oxu {
namespace {

TEST(FolderRightsPolicy, ProgramFilesKeepsWhatItGivesElsewhereTheFilesGetProtectedRights) {
    const Folder programFiles("C:\\Program Files");
    struct Case {
        const char* installFolder;
        bool madeByThisRun;
        FolderRights files;
    };
    const Case cases[] = {
        {"C:\\Apps\\OXU Game\\", false, FolderRights::kProtected},      // C:\ lets any user change it
        {"C:\\Apps\\OXU Game\\", true, FolderRights::kInherited},       // made protected, passes it on
        {"C:\\Program Files\\OXU\\", false, FolderRights::kInherited},
        {"c:\\program files\\OXU\\", false, FolderRights::kInherited},
        {"C:\\Program Files (x86)\\OXU\\", false, FolderRights::kProtected},  // not inside, whatever it starts with
        {"C:\\PROGRA~1\\OXU\\", false, FolderRights::kProtected},       // a spelling not told: explicit, never weaker
    };
    for (const Case& c : cases)
        EXPECT_EQ(RightsOfFiles(Folder(c.installFolder), c.madeByThisRun, programFiles), c.files) << c.installFolder;
    EXPECT_EQ(RightsOfNewFolder("C:\\Program Files", programFiles), FolderRights::kInherited);
    EXPECT_EQ(RightsOfNewFolder("C:\\", programFiles), FolderRights::kProtected);
    EXPECT_EQ(RightsOfNewFolder("C:\\Program Files\\OXU", Folder()), FolderRights::kProtected) << "unknown: protected";
}

}  // namespace
}  // namespace oxu
