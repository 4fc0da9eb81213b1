// An update over files that the user hid or marked as system files: Windows
// refuses to replace such a file unless the new one asks for the same
// attributes, which would stop the update halfway. Wine does not enforce the
// rule, so here the test shows only that the update completes and keeps them.
#include <gtest/gtest.h>

#include "tests/e2e/E2eEnvironment.h"
#include "tests/e2e/InstalledProduct.h"
#include "tests/e2e/WindowDriver.h"
#include "tests/win/system/ScratchFolder.h"

namespace oxu::e2e {
namespace {

TEST(HiddenFileUpdate, AHiddenAndASystemFileAreReplacedAndStaySo) {
    test::ScratchFolder games("C:\\oxu-e2e-hidden");
    const std::string installDir = games.Path() + "\\OXU\\";
    const std::string arguments = "/S /D=" + games.Path() + "\\OXU";
    {
        ProgramUnderTest first(SetupExe(), arguments);
        ASSERT_EQ(first.WaitForExit(kInstallTimeout), 0u);
    }
    const struct {
        const char* file;
        DWORD attributes;
    } marked[] = {{"OXU.wri", FILE_ATTRIBUTE_HIDDEN}, {"resource.dll", FILE_ATTRIBUTE_SYSTEM}};
    for (const auto& m : marked) ASSERT_TRUE(::SetFileAttributesA((installDir + m.file).c_str(), m.attributes));

    ProgramUnderTest update(SetupExe(), arguments);
    EXPECT_EQ(update.WaitForExit(kInstallTimeout), 0u);
    ExpectPayloadIn(installDir);
    for (const auto& m : marked) {
        const DWORD now = ::GetFileAttributesA((installDir + m.file).c_str());
        EXPECT_EQ(now & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM), m.attributes) << m.file;
        ::SetFileAttributesA((installDir + m.file).c_str(), FILE_ATTRIBUTE_NORMAL);
    }
}

}  // namespace
}  // namespace oxu::e2e
