// DLLs planted beside the programs, as a web page leaves them in the Downloads
// folder: named like system DLLs that the system's libraries load by name, so
// that they are looked for in the program's folder first unless the program
// stops it.
// Wine takes its own builtin DLLs unless told to prefer native ones: the
// overrides below give the programs Windows' search for these names.
#include <gtest/gtest.h>

#include "tests/e2e/E2eEnvironment.h"
#include "tests/e2e/InstalledProduct.h"
#include "tests/e2e/WindowDriver.h"
#include "tests/win/system/ScratchFolder.h"

namespace oxu::e2e {
namespace {

// What the system's libraries load by name, and comctl32, which comes side by
// side. version.dll and imm32.dll are imported by Wine's user32 and comctl32,
// which would load them from beside the program were those DLLs in its import
// table.
constexpr const char* kPlantedNames[] = {"version", "imm32",   "uxtheme", "dwmapi",  "cryptbase",
                                         "propsys", "userenv", "apphelp", "oleacc",  "profapi",
                                         "comres",  "winmm",   "sspicli", "ntmarta", "comctl32"};

// The marker DLL, built beside this test program.
std::string MarkerDll() {
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder = path;
    return folder.substr(0, folder.find_last_of('\\') + 1) + "oxu-planted-marker.dll";
}

// The marker under each planted name in a folder, removed again at the end.
class PlantedDlls {
public:
    explicit PlantedDlls(std::string folder) : folder_(std::move(folder)) {
        for (const char* name : kPlantedNames)
            EXPECT_TRUE(::CopyFileA(MarkerDll().c_str(), PathOf(name).c_str(), FALSE)) << PathOf(name);
    }
    ~PlantedDlls() {
        for (const char* name : kPlantedNames) ::DeleteFileA(PathOf(name).c_str());
    }
    PlantedDlls(const PlantedDlls&) = delete;
    PlantedDlls& operator=(const PlantedDlls&) = delete;

private:
    std::string PathOf(const char* name) const { return folder_ + name + ".dll"; }

    std::string folder_;
};

// Native first for the planted names, for every program started meanwhile.
// Wine takes its overrides from the registry here: a WINEDLLOVERRIDES that a
// Windows program sets does not reach the programs it starts.
class NativeFirstOverrides {
public:
    NativeFirstOverrides() {
        ::RegCreateKeyExA(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key_, nullptr);
        for (const char* name : kPlantedNames)
            EXPECT_EQ(::RegSetValueExA(key_, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(kOrder), sizeof kOrder),
                      ERROR_SUCCESS);
    }
    ~NativeFirstOverrides() {
        for (const char* name : kPlantedNames) ::RegDeleteValueA(key_, name);
        ::RegCloseKey(key_);
    }
    NativeFirstOverrides(const NativeFirstOverrides&) = delete;
    NativeFirstOverrides& operator=(const NativeFirstOverrides&) = delete;

private:
    static constexpr const char* kKey = "Software\\Wine\\DllOverrides";
    static constexpr char kOrder[] = "native,builtin";
    HKEY key_ = nullptr;
};

// The marker folder, for the programs that this test starts.
class MarkerFolderVariable {
public:
    explicit MarkerFolderVariable(const std::string& folder) { ::SetEnvironmentVariableA(kName, folder.c_str()); }
    ~MarkerFolderVariable() { ::SetEnvironmentVariableA(kName, nullptr); }
    MarkerFolderVariable(const MarkerFolderVariable&) = delete;
    MarkerFolderVariable& operator=(const MarkerFolderVariable&) = delete;

private:
    static constexpr const char* kName = "OXU_MARKER_DIR";
};

std::string TemporaryFolder() {
    char path[MAX_PATH + 1] = {};
    ::GetTempPathA(sizeof path, path);
    return path;
}

// The markers that loaded DLLs left: "<DLL> in <program>".
std::vector<std::string> MarkersIn(const std::string& folder) {
    std::vector<std::string> markers;
    WIN32_FIND_DATAA entry;
    win32::UniqueFind search(::FindFirstFileA((folder + "\\*").c_str(), &entry));
    if (!search) return markers;
    do {
        if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) markers.push_back(entry.cFileName);
    } while (::FindNextFileA(search.get(), &entry));
    return markers;
}

TEST(PlantedDlls, NoneIsLoadedByTheWizardNorByASilentInstallAndRemoval) {
    test::ScratchFolder scratch("C:\\oxu-e2e-planted");
    const std::string downloads = scratch.Path() + "\\Downloads\\";
    const std::string markers = scratch.Path() + "\\Markers";
    const std::string installDir = scratch.Path() + "\\OXU\\";
    ASSERT_TRUE(::CreateDirectoryA(downloads.c_str(), nullptr));
    ASSERT_TRUE(::CreateDirectoryA(markers.c_str(), nullptr));
    const std::string setupExe = downloads + "oxu-setup.exe";
    ASSERT_TRUE(::CopyFileA(SetupExe().c_str(), setupExe.c_str(), FALSE));
    const NativeFirstOverrides overrides;
    const MarkerFolderVariable markerFolder(markers);

    {
        const PlantedDlls besideTheInstaller(downloads);
        {
            // The window loads what a silent run never does: the controls, the theme, the folder icons.
            ProgramUnderTest wizard(setupExe);
            HWND window = wizard.WaitForWindow("OXU Installer");
            ASSERT_NE(window, nullptr);
            Click(FindControl(window, "Button", "...")->window);
            HWND dialog = wizard.WaitForWindow("Choose a Directory");
            ASSERT_NE(dialog, nullptr);
            PressKey(dialog, VK_ESCAPE);
            Click(FindControl(window, "Button", "Exit")->window);
            EXPECT_EQ(wizard.WaitForExit(), 0u);
        }
        ProgramUnderTest setup(setupExe, "/S /D=" + installDir.substr(0, installDir.size() - 1));
        EXPECT_EQ(setup.WaitForExit(kInstallTimeout), 0u);
    }
    ExpectPayloadIn(installDir);

    // Beside the uninstaller, and in the temporary folder, where it starts a copy of itself.
    const PlantedDlls besideTheUninstaller(installDir);
    const PlantedDlls besideItsCopy(TemporaryFolder());
    const std::string uninstaller = installDir + "uninstoxu.exe";
    ProgramUnderTest uninstall(uninstaller, "\"" + installDir + "\" \"" + ProgramsFolder() + "\\OXU\\\" /S");
    // The planted files keep the install folder, and the outcome says so.
    EXPECT_EQ(uninstall.WaitForExit(30s), 1u);
    // The copy removes the uninstaller's own file last.
    EXPECT_TRUE(WaitUntil([&] { return !test::FileExists(uninstaller); }, 20s));
    EXPECT_FALSE(test::FileExists(installDir + "OXU.exe"));
    EXPECT_FALSE(RegString(HKEY_LOCAL_MACHINE, kUninstallKey, "UninstallString"));

    EXPECT_EQ(MarkersIn(markers), std::vector<std::string>{});
}

}  // namespace
}  // namespace oxu::e2e
