// Reads the manifest, the version information and the icon back from a built
// program, through the same calls with which Windows and Explorer find them.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// The test's exit code when the program to read has not been built.
constexpr int notBuilt = 77;

// main fills in both values before the tests run; the fixture and the tests only read them.
const char* programPath = "";
WORD expectedMachine = 0;

// These deleters let a failed ASSERT leave a test early without leaking its handle. unique_ptr
// does not call them for null.
struct ModuleFree {
    void operator()(HMODULE module) const { FreeLibrary(module); }
};
using DataModule = std::unique_ptr<std::remove_pointer_t<HMODULE>, ModuleFree>;

struct IconDestroy {
    void operator()(HICON icon) const { DestroyIcon(icon); }
};
using Icon = std::unique_ptr<std::remove_pointer_t<HICON>, IconDestroy>;

struct ObjectDelete {
    void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
using GdiObject = std::unique_ptr<std::remove_pointer_t<HGDIOBJ>, ObjectDelete>;

// CreateActCtx reports failure as INVALID_HANDLE_VALUE, not null, so that value has to be turned
// into null before it is stored here.
struct ActCtxRelease {
    void operator()(HANDLE context) const { ReleaseActCtx(context); }
};
using ActivationContext = std::unique_ptr<std::remove_pointer_t<HANDLE>, ActCtxRelease>;

// Each test maps the program afresh and lets it go at its end. An ASSERT that fails in SetUp keeps
// the test body from running, so the tests may rely on module_.
class ProgramResources : public testing::Test {
protected:
    void SetUp() override {
        // Mapped as data, the program runs no code and need not match the architecture of this
        // test.
        module_.reset(LoadLibraryExA(programPath, nullptr,
                                     LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
        ASSERT_TRUE(module_) << programPath << ": error " << GetLastError();
    }

    // Returns a copy, which stays valid without the module; a resource that is not found gives an
    // empty vector. Handles from LoadResource need no release.
    std::vector<BYTE> Resource(LPCSTR name, LPCSTR type) const {
        HRSRC found = FindResourceA(module_.get(), name, type);
        if (!found) return {};
        const auto* bytes = static_cast<const BYTE*>(LockResource(LoadResource(module_.get(), found)));
        return {bytes, bytes + SizeofResource(module_.get(), found)};
    }

    DataModule module_;
};

// Reads the headers from the file itself: e_lfanew in the DOS header gives the offset of the
// four-byte signature, and the file header follows directly. All three start zeroed, so a file
// that is missing or too short fails at the signature.
TEST_F(ProgramResources, BelongToAProgramOfTheBuildsArchitecture) {
    std::ifstream file(programPath, std::ios::binary);
    IMAGE_DOS_HEADER dos{};
    file.read(reinterpret_cast<char*>(&dos), sizeof dos);
    IMAGE_FILE_HEADER header{};
    DWORD signature = 0;
    file.seekg(dos.e_lfanew);
    file.read(reinterpret_cast<char*>(&signature), sizeof signature);
    file.read(reinterpret_cast<char*>(&header), sizeof header);
    ASSERT_EQ(signature, IMAGE_NT_SIGNATURE);
    EXPECT_EQ(header.Machine, expectedMachine);
}

// The texts are searched for byte by byte, so another order of attributes or other spacing in the
// manifest fails here even if it means the same to Windows.
TEST_F(ProgramResources, ManifestAsksForAnAdministratorCommonControls6AndPerMonitorDpiAwareness) {
    const std::vector<BYTE> bytes = Resource(CREATEPROCESS_MANIFEST_RESOURCE_ID, RT_MANIFEST);
    const std::string manifest(bytes.begin(), bytes.end());
    ASSERT_FALSE(manifest.empty());
    for (const char* expected : {
             R"(<requestedExecutionLevel level="requireAdministrator" uiAccess="false"/>)",
             R"(name="Microsoft.Windows.Common-Controls" version="6.0.0.0")",
             R"(publicKeyToken="6595b64144ccf1df")",
             "{e2011457-1546-43c5-a5fe-008deee3d3f0}",  // Vista
             "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",  // 7
             "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",  // 8
             "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",  // 8.1
             "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",  // 10 and 11
             // Windows 10 1607 and later read the list; 8.1 and earlier 10 read true/pm; Vista to 8 read true.
             R"(<dpiAwareness xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">PerMonitorV2, PerMonitor</dpiAwareness>)",
             R"(<dpiAware xmlns="http://schemas.microsoft.com/SMI/2005/WindowsSettings">true/pm</dpiAware>)",
         }) {
        EXPECT_NE(manifest.find(expected), std::string::npos) << expected;
    }
}

// Has Windows parse the manifest, which catches malformed XML that the search for single texts
// would pass over.
TEST_F(ProgramResources, ManifestIsAcceptedAsAnActivationContext) {
    ACTCTXA request{};
    request.cbSize = sizeof request;
    // Without this flag lpResourceName is ignored.
    request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    request.lpSource = programPath;
    request.lpResourceName = CREATEPROCESS_MANIFEST_RESOURCE_ID;
    HANDLE created = CreateActCtxA(&request);
    ActivationContext context(created == INVALID_HANDLE_VALUE ? nullptr : created);
    EXPECT_TRUE(context) << "error " << GetLastError();
}

TEST_F(ProgramResources, VersionInformationNamesTheProductAndItsVersion) {
    DWORD ignored = 0;
    // A program without version information gives size 0, so the vector is empty and the next
    // check stops the test.
    std::vector<BYTE> info(GetFileVersionInfoSizeA(programPath, &ignored));
    ASSERT_FALSE(info.empty()) << "error " << GetLastError();
    ASSERT_TRUE(GetFileVersionInfoA(programPath, 0, static_cast<DWORD>(info.size()), info.data()));

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(info.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
    // MAKELONG takes the low word first, so (8, 1) is 1.8 and (0, 2) is 2.0: together 1.8.2.0. The
    // strings below spell the same version as 1.08.02, and both forms must be changed together.
    EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(8, 1));
    EXPECT_EQ(fixed->dwFileVersionLS, MAKELONG(0, 2));
    EXPECT_EQ(fixed->dwProductVersionMS, MAKELONG(8, 1));
    EXPECT_EQ(fixed->dwProductVersionLS, MAKELONG(0, 2));
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));

    const struct {
        const char* name;
        const char* value;
    } strings[] = {
        {"ProductName", "OXU"},
        {"ProductVersion", "1.08.02"},
        {"FileVersion", "1.08.02"},
        {"FileDescription", "OXU Installer"},
        {"OriginalFilename", "oxu-setup.exe"},
    };
    for (const auto& string : strings) {
        // A string block is named by its language and code page in hex; strings stored under
        // another pair are not found.
        const std::string query = std::string("\\StringFileInfo\\040904E4\\") + string.name;
        // Points into info when found. It stays null when the query fails, and the comparison then
        // uses an empty text instead of reading through null.
        char* value = nullptr;
        EXPECT_TRUE(VerQueryValueA(info.data(), query.c_str(), reinterpret_cast<void**>(&value), &length))
            << string.name;
        EXPECT_STREQ(value ? value : "", string.value) << string.name;
    }
}

// The group is a directory: a 6-byte header with the count at offset 4, then 14 bytes for each
// image. Two images make 6 + 28 = 34 bytes. The images themselves are separate RT_ICON resources,
// found by the id in each entry.
TEST_F(ProgramResources, MainIconHas16And32PixelImagesThatWindowsCanDraw) {
    const std::vector<BYTE> group = Resource("MAINICON", RT_GROUP_ICON);
    ASSERT_GE(group.size(), 6u);
    WORD count = 0;
    std::memcpy(&count, group.data() + 4, sizeof count);
    ASSERT_EQ(group.size(), 6u + 14u * count);

    std::vector<int> sizes;
    for (WORD entry = 0; entry < count; ++entry) {
        // The second entry starts at 6 + 14 = 20, so its id lies at offset 32. It is copied out
        // with memcpy because a WORD there need not be aligned.
        const BYTE* fields = group.data() + 6 + 14 * entry;  // width, height, ..., WORD id at 12
        WORD id = 0;
        std::memcpy(&id, fields + 12, sizeof id);
        // One byte holds the width, and the format writes 256 as 0, so this comparison works only
        // for smaller images.
        const int size = fields[0];
        sizes.push_back(size);

        std::vector<BYTE> image = Resource(MAKEINTRESOURCEA(id), RT_ICON);
        ASSERT_FALSE(image.empty()) << "icon image " << id;
        // A desired size of 0 by 0 without LR_DEFAULTSIZE keeps the image's own size; otherwise
        // Windows would scale it and the bitmap could not be checked against the directory.
        Icon icon(CreateIconFromResourceEx(image.data(), static_cast<DWORD>(image.size()), TRUE, 0x00030000,
                                           0, 0, LR_DEFAULTCOLOR));
        ASSERT_TRUE(icon) << "icon image " << id;
        ICONINFO parts{};
        ASSERT_TRUE(GetIconInfo(icon.get(), &parts));
        // GetIconInfo makes new bitmaps that the caller must delete, apart from the icon. A
        // monochrome icon has no colour bitmap and fails at GetObjectA.
        GdiObject colour(parts.hbmColor);
        GdiObject mask(parts.hbmMask);
        BITMAP bitmap{};
        ASSERT_TRUE(GetObjectA(colour.get(), sizeof bitmap, &bitmap));
        EXPECT_EQ(bitmap.bmWidth, size);
        EXPECT_EQ(bitmap.bmHeight, size);
    }
    // The order in the directory does not matter, but a missing, extra or repeated size does.
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ(sizes, (std::vector<int>{16, 32}));
}

}  // namespace

int main(int argc, char** argv) {
    // Must come before the count: it takes GoogleTest's own options out of argv, which leaves the
    // program's name and two arguments.
    testing::InitGoogleTest(&argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <program.exe> i386|amd64\n", argv[0]);
        return 2;
    }
    programPath = argv[1];
    if (GetFileAttributesA(programPath) == INVALID_FILE_ATTRIBUTES) {
        std::printf("%s is not built\n", programPath);
        // Differs from the 1 of a failed test and the 2 of wrong usage, so the caller can tell a
        // program that was not built from a bad one.
        return notBuilt;
    }
    // Every word other than i386 selects amd64.
    expectedMachine = std::strcmp(argv[2], "i386") == 0 ? IMAGE_FILE_MACHINE_I386 : IMAGE_FILE_MACHINE_AMD64;
    return RUN_ALL_TESTS();
}
