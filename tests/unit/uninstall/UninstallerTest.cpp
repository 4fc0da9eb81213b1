#include <gtest/gtest.h>

#include <string>

#include "app/Unit1.h"
#include "platform/memory/MemoryServices.h"
#include "platform/memory/MemoryUninstallPlatform.h"
#include "resources/payload/ShippedFileNames.h"
#include "uninstall/Uninstaller.h"

namespace oxu::uninstall {
namespace {

constexpr const char* kInstallDir = "C:\\Program Files\\OXU\\";
constexpr const char* kLinkDir = "C:\\Menu\\Programs\\OXU\\";
constexpr const char* kLinks[] = {"OXU.lnk", "OXU Readme.lnk", "OXU Leveleditor.lnk", "Uninstall OXU.lnk"};
constexpr const char* kUninstallKey = "HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\OXU";
constexpr const char* kShellFolders = "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
constexpr const char* kPartlyRemoved = "OXU was removed, except for these, which stayed:\n\n";

// A machine with the Programs folder inside the Start Menu folder, on which
// the installer's last step runs for real: the uninstaller must undo exactly that.
class UninstallerTest : public ::testing::Test {
protected:
    UninstallerTest() {
        m.fileSystem.AddDrive('C');
        m.fileSystem.MakeFolders("C:\\Program Files");
        m.fileSystem.MakeFolders("C:\\Menu\\Programs");
        m.registry.PutString(kShellFolders, "Start Menu", "C:\\Menu");
        m.registry.PutString(kShellFolders, "Programs", "C:\\Menu\\Programs");
    }

    // The payload's files, then the wizard's "MakeLinks" step; returns the uninstall command.
    std::string Install(const std::string& installDir, const std::string& comboText) {
        m.fileSystem.MakeFolders(installDir);
        for (const char* name : kShippedFileNames) m.fileSystem.PutFile(installDir + name, {1, 2, 3});
        TForm1 form{m.services};
        m.application.Run(form.Form());
        form.InstallDir = installDir;
        form.LinkBaseDir = "C:\\Menu\\";
        form.Notebook.SetPageIndex(TForm1::kMakeLinks);
        form.ComboEdit.TextEditedByUser(comboText);
        m.application.Click(form.Button2);
        return *m.registry.GetString(kUninstallKey, "UninstallString");
    }

    // As the program runs without the hand-over: question, removal, message.
    int Uninstall(const std::string& commandLine) {
        parsed = ParseCommandLine(commandLine.c_str());
        EXPECT_EQ(parsed.error, CommandLineError::kNone) << commandLine;
        Uninstaller uninstaller(parsed.arguments, platform);
        int exitCode = 0;
        return uninstaller.Confirm(exitCode) ? uninstaller.Remove() : exitCode;
    }

    bool AnyPayloadFileIn(const std::string& folder) {
        for (const char* name : kShippedFileNames)
            if (m.fileSystem.FileExists(folder + name)) return true;
        return false;
    }
    bool AnyLinkIn(const std::string& folder) {
        for (const char* link : kLinks)
            if (m.fileSystem.FileExists(folder + link)) return true;
        return false;
    }
    bool AnyRegistryEntry() {
        return m.registry.KeyExists(kUninstallKey) || m.registry.KeyExists("HKLM\\Software\\Classes\\oxu_file") ||
               m.registry.KeyExists("HKLM\\Software\\Classes\\.oxu");
    }
    std::string LastMessage() { return memory.messages().empty() ? "" : memory.messages().back(); }
    bool Exists(const std::string& path) {
        return m.fileSystem.FileExists(path) || m.fileSystem.FolderExists(path) || m.registry.KeyExists(path);
    }

    MemoryServices m;
    MemoryUninstallPlatform memory{m.fileSystem, m.registry};
    Platform platform{memory.Platform()};
    ParsedCommandLine parsed;
};

TEST_F(UninstallerTest, RemovesWhatTheInstallerMadeAndBothFolders) {
    const std::string command = Install(kInstallDir, "Programs\\OXU\\");
    ASSERT_TRUE(AnyLinkIn(kLinkDir));

    EXPECT_EQ(Uninstall(command), kAllRemoved);
    EXPECT_FALSE(m.fileSystem.FolderExists(kInstallDir));
    EXPECT_FALSE(m.fileSystem.FolderExists(kLinkDir));
    EXPECT_FALSE(AnyRegistryEntry());
    EXPECT_TRUE(m.fileSystem.FolderExists("C:\\Menu\\Programs"));
    EXPECT_EQ(memory.questions(), std::vector<std::string>{"Remove OXU and all of its components?"});
    EXPECT_EQ(memory.messages(), std::vector<std::string>{"OXU was removed."});
}

TEST_F(UninstallerTest, NoChangesNothing) {
    const std::string command = Install(kInstallDir, "Programs\\OXU\\");
    memory.AnswerNo();
    EXPECT_EQ(Uninstall(command), kSomethingStayed);
    EXPECT_TRUE(AnyPayloadFileIn(kInstallDir));
    EXPECT_TRUE(m.fileSystem.FileExists(std::string(kLinkDir) + "OXU.lnk"));
    EXPECT_TRUE(m.registry.KeyExists(kUninstallKey));
    EXPECT_TRUE(memory.messages().empty());
}

TEST_F(UninstallerTest, TheUsersFileAndLinkStayWithTheirFolders) {
    const std::string command = Install(kInstallDir, "Programs\\OXU\\");
    m.fileSystem.PutFile(std::string(kInstallDir) + "my level.oxu");
    m.fileSystem.PutFile(std::string(kLinkDir) + "My level.lnk");

    EXPECT_EQ(Uninstall(command), kSomethingStayed);
    EXPECT_FALSE(AnyPayloadFileIn(kInstallDir));
    EXPECT_FALSE(AnyLinkIn(kLinkDir));
    EXPECT_FALSE(AnyRegistryEntry());
    EXPECT_TRUE(m.fileSystem.FileExists(std::string(kInstallDir) + "my level.oxu"));
    EXPECT_TRUE(m.fileSystem.FileExists(std::string(kLinkDir) + "My level.lnk"));
    EXPECT_EQ(LastMessage(), "OXU was removed, except for these, which stayed:\n\n"
                             "C:\\Menu\\Programs\\OXU\\ (not empty)\nC:\\Program Files\\OXU\\ (not empty)\n");
    EXPECT_TRUE(memory.lastMessageWasProblem());
}

TEST_F(UninstallerTest, AFileInUseStaysAndIsNamed) {
    const std::string command = Install(kInstallDir, "Programs\\OXU\\");
    memory.HoldOpen(std::string(kInstallDir) + "resource.dll");

    EXPECT_EQ(Uninstall(command), kSomethingStayed);
    EXPECT_TRUE(m.fileSystem.FileExists(std::string(kInstallDir) + "resource.dll"));
    EXPECT_FALSE(m.fileSystem.FileExists(std::string(kInstallDir) + "OXU.exe"));
    EXPECT_EQ(LastMessage(), "OXU was removed, except for these, which stayed:\n\n"
                             "C:\\Program Files\\OXU\\resource.dll (in use)\nC:\\Program Files\\OXU\\ (not empty)\n");
}

TEST_F(UninstallerTest, AnotherInstallationsEntriesStay) {
    const std::string first = Install(kInstallDir, "Programs\\OXU\\");
    Install("C:\\Games\\OXU\\", "Programs\\OXU\\");  // registers itself over the first one's entries

    EXPECT_EQ(Uninstall(first), kAllRemoved);
    EXPECT_FALSE(m.fileSystem.FolderExists(kInstallDir));
    EXPECT_TRUE(AnyPayloadFileIn("C:\\Games\\OXU\\"));
    EXPECT_EQ(*m.registry.GetString(kUninstallKey, "UninstallString"),
              "\"C:\\Games\\OXU\\uninstoxu.exe\" \"C:\\Games\\OXU\\\" \"C:\\Menu\\Programs\\OXU\\\"");
    EXPECT_EQ(*m.registry.GetString("HKLM\\Software\\Classes\\oxu_file\\shell\\open\\command", ""), "\"C:\\Games\\OXU\\oxu_edit\" \"%1\"");
    EXPECT_EQ(*m.registry.GetString("HKLM\\Software\\Classes\\.oxu", ""), "oxu_file");
}

// The merged HKEY_CLASSES_ROOT would show the user's own keys and delete them.
TEST_F(UninstallerTest, TheMachinesDocumentTypeGoesAndTheUsersOwnStays) {
    const std::string command = Install(kInstallDir, "Programs\\OXU\\");
    const std::string usersCommand = "HKCU\\Software\\Classes\\oxu_file\\shell\\open\\command";
    m.registry.PutString(usersCommand, "", "\"C:\\Program Files\\OXU\\oxu_edit\" \"%1\"");
    m.registry.PutString("HKCU\\Software\\Classes\\.oxu", "", "oxu_file");

    EXPECT_EQ(Uninstall(command), kAllRemoved);
    EXPECT_FALSE(AnyRegistryEntry());
    EXPECT_TRUE(m.registry.KeyExists(usersCommand));
    EXPECT_EQ(*m.registry.GetString("HKCU\\Software\\Classes\\.oxu", ""), "oxu_file");
}

TEST_F(UninstallerTest, AnExtensionTakenOverByAnotherProgramStays) {
    const std::string command = Install(kInstallDir, "Programs\\OXU\\");
    m.registry.PutString("HKLM\\Software\\Classes\\.oxu", "", "OtherEditor.Document");

    EXPECT_EQ(Uninstall(command), kAllRemoved);
    EXPECT_FALSE(m.registry.KeyExists("HKLM\\Software\\Classes\\oxu_file"));
    EXPECT_EQ(*m.registry.GetString("HKLM\\Software\\Classes\\.oxu", ""), "OtherEditor.Document");
}

TEST_F(UninstallerTest, AKeyThatCannotBeRemovedIsNamed) {
    const std::string command = Install(kInstallDir, "Programs\\OXU\\");
    memory.DenyKeyRemoval("HKLM\\Software\\Classes\\oxu_file");

    EXPECT_EQ(Uninstall(command), kSomethingStayed);
    EXPECT_TRUE(m.registry.KeyExists("HKLM\\Software\\Classes\\.oxu"));  // it still names the type that stayed
    EXPECT_EQ(LastMessage(), "OXU was removed, except for these, which stayed:\n\n"
                             "HKEY_LOCAL_MACHINE\\Software\\Classes\\oxu_file (could not be removed)\n");
}

// What the installer did not make as it is now, and a folder that is not the
// installation's: each stays, and the outcome says so.
struct NotOursCase {
    const char* name;
    void (*change)(MemoryServices& m, MemoryUninstallPlatform& memory);  // after the installation
    const char* installDirArgument;  // the folder the uninstaller is given; nullptr: the one installed into
    int exitCode;
    std::string message;
    std::vector<std::string> kept;  // files, folders and keys
};

const std::string kOurUninstallStart = "\"C:\\Program Files\\OXU\\uninstoxu.exe\" \"C:\\Program Files\\OXU\\\" ";
const std::string kOurUninstallString = kOurUninstallStart + "\"C:\\Menu\\Programs\\OXU\\\"";
const std::string kInstallDirStayed = "C:\\Program Files\\OXU\\ (not empty)\n";
const std::string kLinkDirIsALink = "C:\\Menu\\Programs\\OXU\\ (a link, kept with what it points to)\n";

// The folder and each of the names in it.
template <class Names>
std::vector<std::string> OursIn(const std::string& folder, const Names& names) {
    std::vector<std::string> paths{folder};
    for (const char* name : names) paths.push_back(folder + name);
    return paths;
}
const std::string kNothingInOther = "There are no OXU files in this folder, so nothing is left to remove:\n\nC:\\Other\\";
const std::string kUninstallKeyStayed = std::string(kPartlyRemoved) + "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\"
                                        "CurrentVersion\\Uninstall\\OXU (value could not be read)\n";

const NotOursCase kNotOursCases[] = {
    // Links (junctions, symbolic links) stay with everything they point to: another's folder, or one of the
    // object manager's, which the user who owns the Start menu may have put in the link folder's place.
    {"ALinkFolderThatIsAJunction", [](MemoryServices&, MemoryUninstallPlatform& memory) { memory.MakeLink(kLinkDir); },
     nullptr, kSomethingStayed, kPartlyRemoved + kLinkDirIsALink, OursIn(kLinkDir, kLinks)},
    {"AnInstallFolderThatIsAJunction",
     [](MemoryServices&, MemoryUninstallPlatform& memory) { memory.MakeLink(kInstallDir); }, nullptr, kSomethingStayed,
     std::string(kPartlyRemoved) + "C:\\Program Files\\OXU\\ (a link, kept with what it points to)\n",
     OursIn(kInstallDir, kShippedFileNames)},
    {"ALinkFolderThatCannotBeOpened",
     [](MemoryServices&, MemoryUninstallPlatform& memory) { memory.DenyOpening(kLinkDir); }, nullptr, kSomethingStayed,
     std::string(kPartlyRemoved) + "C:\\Menu\\Programs\\OXU\\ (could not be opened)\n", OursIn(kLinkDir, kLinks)},
    {"APayloadNameThatIsAFolder",
     [](MemoryServices& m, MemoryUninstallPlatform&) {
         m.fileSystem.RemoveEntry(std::string(kInstallDir) + "resource.dll");
         m.fileSystem.MakeFolders(std::string(kInstallDir) + "resource.dll");
     },
     nullptr, kSomethingStayed,
     kPartlyRemoved + std::string("C:\\Program Files\\OXU\\resource.dll (not a file)\n") + kInstallDirStayed,
     {std::string(kInstallDir) + "resource.dll"}},
    {"APayloadNameThatIsASymbolicLink",
     [](MemoryServices&, MemoryUninstallPlatform& memory) { memory.MakeLink(std::string(kInstallDir) + "template.bmp"); },
     nullptr, kSomethingStayed,
     kPartlyRemoved + std::string("C:\\Program Files\\OXU\\template.bmp (not a file)\n") + kInstallDirStayed,
     {std::string(kInstallDir) + "template.bmp"}},

    // A wrong folder argument: files of payload names belong to whoever put them there.
    {"AnotherFolderWithPayloadNames",
     [](MemoryServices& m, MemoryUninstallPlatform&) {
         m.fileSystem.MakeFolders("C:\\Other");
         m.fileSystem.PutFile("C:\\Other\\resource.dll");
         m.fileSystem.PutFile("C:\\Other\\template.bmp");
     },
     "C:\\Other\\", kBadArguments, kNothingInOther,
     {"C:\\Other\\resource.dll", "C:\\Other\\template.bmp", std::string(kInstallDir) + "OXU.exe",
      std::string(kLinkDir) + "OXU.lnk", kUninstallKey}},
    {"AFolderNamedLikeTheUninstaller",
     [](MemoryServices& m, MemoryUninstallPlatform&) {
         m.fileSystem.MakeFolders("C:\\Other\\uninstoxu.exe");
         m.fileSystem.PutFile("C:\\Other\\resource.dll");
     },
     "C:\\Other\\", kBadArguments, kNothingInOther, {"C:\\Other\\resource.dll"}},
    {"ALinkNamedLikeTheUninstaller",
     [](MemoryServices& m, MemoryUninstallPlatform& memory) {
         m.fileSystem.MakeFolders("C:\\Other");
         m.fileSystem.PutFile("C:\\Other\\uninstoxu.exe");
         m.fileSystem.PutFile("C:\\Other\\resource.dll");
         memory.MakeLink("C:\\Other\\uninstoxu.exe");
     },
     "C:\\Other\\", kBadArguments, kNothingInOther, {"C:\\Other\\resource.dll"}},
    {"AnInstallFolderWithoutItsUninstallerThatTheEntryNames",
     [](MemoryServices& m, MemoryUninstallPlatform&) {
         m.fileSystem.RemoveEntry(std::string(kInstallDir) + "UninstOXU.exe");
     },
     nullptr, kAllRemoved, "OXU was removed.", {}},

    // The values that tell whose a key is, read whole: a key of ours whose value cannot be read stays and is named.
    {"AnUninstallStringOfALongLinkFolder",
     [](MemoryServices& m, MemoryUninstallPlatform&) {
         const std::string longLinkDir = "C:\\Menu\\" + std::string(1100, 'x') + "\\";
         m.registry.PutString(kUninstallKey, "UninstallString", kOurUninstallStart + "\"" + longLinkDir + "\"");
     },
     nullptr, kAllRemoved, "OXU was removed.", {}},
    // As stored, in UTF-16: more bytes of UTF-8 than any value may have units.
    {"AnUninstallStringOfLettersBeyondAscii",
     [](MemoryServices& m, MemoryUninstallPlatform&) {
         std::string linkDir = "C:\\Menu\\";
         for (int i = 0; i < 1400; ++i) linkDir += "\u6e38";
         m.registry.PutString(kUninstallKey, "UninstallString", kOurUninstallStart + "\"" + linkDir + "\\\"");
     },
     nullptr, kAllRemoved, "OXU was removed.", {}},
    {"AnUninstallStringLongerThanAnyOfOurs",
     [](MemoryServices& m, MemoryUninstallPlatform&) {
         m.registry.PutString(kUninstallKey, "UninstallString", kOurUninstallString + std::string(5000, ' '));
     },
     nullptr, kSomethingStayed, kUninstallKeyStayed, {kUninstallKey}},
    {"AnUninstallStringOfAnotherType",
     [](MemoryServices& m, MemoryUninstallPlatform&) {
         std::vector<std::uint8_t> data(kOurUninstallString.begin(), kOurUninstallString.end());
         data.push_back(0);
         m.registry.PutValue(kUninstallKey, "UninstallString", {reg::kExpandSz, data});
     },
     nullptr, kSomethingStayed, kUninstallKeyStayed, {kUninstallKey}},
    {"AnUninstallEntryWithoutItsUninstallString",
     [](MemoryServices& m, MemoryUninstallPlatform&) {
         m.registry.RemoveKey(kUninstallKey);
         m.registry.PutString(kUninstallKey, "DisplayName", "OXU");
     },
     nullptr, kSomethingStayed, kUninstallKeyStayed, {kUninstallKey}},
    {"ADocumentTypeWithoutItsOpenCommand",
     [](MemoryServices& m, MemoryUninstallPlatform&) { m.registry.RemoveKey("HKLM\\Software\\Classes\\oxu_file\\shell\\open\\command"); },
     nullptr, kSomethingStayed, std::string(kPartlyRemoved) + "HKEY_LOCAL_MACHINE\\Software\\Classes\\oxu_file (value could not be read)\n",
     {"HKLM\\Software\\Classes\\oxu_file", "HKLM\\Software\\Classes\\.oxu"}},
    {"AnExtensionWithANumberForItsType",
     [](MemoryServices& m, MemoryUninstallPlatform&) {
         m.registry.PutValue("HKLM\\Software\\Classes\\.oxu", "", {reg::kDword, {1, 0, 0, 0}});
     },
     nullptr, kSomethingStayed, std::string(kPartlyRemoved) + "HKEY_LOCAL_MACHINE\\Software\\Classes\\.oxu (value could not be read)\n",
     {"HKLM\\Software\\Classes\\.oxu"}},
};

void PrintTo(const NotOursCase& row, std::ostream* out) { *out << row.name; }

class UninstallerNotOursTest : public UninstallerTest, public ::testing::WithParamInterface<NotOursCase> {};

TEST_P(UninstallerNotOursTest, StaysAndTheOutcomeSaysSo) {
    const NotOursCase& row = GetParam();
    std::string command = Install(kInstallDir, "Programs\\OXU\\");
    row.change(m, memory);
    if (row.installDirArgument) command = "u.exe \"" + std::string(row.installDirArgument) + "\" \"" + kLinkDir + "\"";

    EXPECT_EQ(Uninstall(command), row.exitCode);
    EXPECT_EQ(LastMessage(), row.message);
    for (const std::string& path : row.kept) EXPECT_TRUE(Exists(path)) << path;
    if (row.exitCode == kAllRemoved) {
        EXPECT_FALSE(m.fileSystem.FolderExists(kInstallDir));
        EXPECT_FALSE(AnyRegistryEntry());
    }
}

INSTANTIATE_TEST_SUITE_P(Uninstaller, UninstallerNotOursTest, ::testing::ValuesIn(kNotOursCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UninstallerTest, LinksInTheProgramsFolderItselfGoButTheFolderStays) {
    const std::string command = Install(kInstallDir, "Programs\\");
    ASSERT_TRUE(AnyLinkIn("C:\\Menu\\Programs\\"));

    EXPECT_EQ(Uninstall(command), kAllRemoved);
    EXPECT_FALSE(AnyLinkIn("C:\\Menu\\Programs\\"));
    EXPECT_TRUE(m.fileSystem.FolderExists("C:\\Menu\\Programs"));
}

TEST_F(UninstallerTest, AnEmptyLinkFolderTextMeansTheStartMenuFolder) {
    Install(kInstallDir, "");
    ASSERT_TRUE(AnyLinkIn("C:\\Menu\\"));

    EXPECT_EQ(Uninstall("u.exe \"C:\\Program Files\\OXU\\\" \"\""), kAllRemoved);
    EXPECT_FALSE(AnyLinkIn("C:\\Menu\\"));
    EXPECT_TRUE(m.fileSystem.FolderExists("C:\\Menu"));
}

// Installed straight into one of the system's folders, as the registry records
// them: the payload goes, the folder stays, though empty.
TEST_F(UninstallerTest, ASystemFolderAsTheInstallFolderStays) {
    struct Case {
        const char* key;  // of the registry
        const char* value;
        const char* folder;
    };
    const Case cases[] = {
        {kShellFolders, "Start Menu", "C:\\Menu"},
        {kShellFolders, "Programs", "C:\\Menu\\Programs"},
        {kShellFolders, "Desktop", "C:\\Users\\Ann\\Desktop"},
        {"HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders", "Common Desktop",
         "C:\\Users\\Public\\Desktop"},
        {"HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders", "Common Programs",
         "C:\\ProgramData\\Start Menu\\Programs"},
        {"HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesDir", "C:\\Program Files"},
        {"HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesDir (x86)", "C:\\Program Files (x86)"},
        {"HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion", "ProgramW6432Dir", "C:\\Program Files"},
        {"HKLM\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", "SystemRoot", "C:\\Windows"},
        {"HKCU\\Volatile Environment", "USERPROFILE", "C:\\Users\\Ann"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        m.registry.PutString(c.key, c.value, c.folder);
        const std::string installDir = std::string(c.folder) + "\\";
        EXPECT_EQ(Uninstall(Install(installDir, "Programs\\OXU\\")), kAllRemoved);
        EXPECT_FALSE(AnyPayloadFileIn(installDir));
        EXPECT_TRUE(m.fileSystem.FolderExists(c.folder));
    }
}

TEST_F(UninstallerTest, ADriveRootInstallFolderKeepsEverythingElse) {
    m.fileSystem.PutFile("C:\\autoexec.bat");
    const std::string command = Install("C:\\", "Programs\\OXU\\");

    EXPECT_EQ(Uninstall(command), kAllRemoved);
    EXPECT_FALSE(AnyPayloadFileIn("C:\\"));
    EXPECT_TRUE(m.fileSystem.FileExists("C:\\autoexec.bat"));
    EXPECT_TRUE(m.fileSystem.FolderExists("C:\\Program Files"));
    EXPECT_FALSE(AnyRegistryEntry());
}

TEST_F(UninstallerTest, RunningAgainFindsNothingLeftAndChangesNothing) {
    const std::string command = Install(kInstallDir, "Programs\\OXU\\");
    ASSERT_EQ(Uninstall(command), kAllRemoved);
    m.fileSystem.MakeFolders(kLinkDir);
    m.fileSystem.PutFile(std::string(kLinkDir) + "OXU.lnk");

    EXPECT_EQ(Uninstall(command), kBadArguments);
    EXPECT_EQ(LastMessage(), "There are no OXU files in this folder, so nothing is left to remove:\n\n"
                             "C:\\Program Files\\OXU\\");
    EXPECT_EQ(memory.questions().size(), 1u);
    EXPECT_TRUE(m.fileSystem.FileExists(std::string(kLinkDir) + "OXU.lnk"));
}

TEST_F(UninstallerTest, SilentAsksAndTellsNothing) {
    const std::string command = Install(kInstallDir, "Programs\\OXU\\");
    m.fileSystem.PutFile(std::string(kInstallDir) + "my level.oxu");

    EXPECT_EQ(Uninstall(command + " /S"), kSomethingStayed);
    EXPECT_FALSE(AnyPayloadFileIn(kInstallDir));
    EXPECT_TRUE(memory.questions().empty());
    EXPECT_TRUE(memory.messages().empty());
}

TEST_F(UninstallerTest, ABadCommandLineIsExplainedUnlessSilent) {
    EXPECT_EQ(RejectCommandLine(ParseCommandLine("\"C:\\Program Files\\OXU\\uninstoxu.exe\""), memory), kBadArguments);
    ASSERT_EQ(memory.messages().size(), 1u);
    EXPECT_TRUE(LastMessage().starts_with("Nothing was removed. The uninstaller needs the install folder")) << LastMessage();
    EXPECT_TRUE(memory.lastMessageWasProblem());

    EXPECT_EQ(RejectCommandLine(ParseCommandLine("u.exe \"Program Files\\OXU\\\" \"\" /S"), memory), kBadArguments);
    EXPECT_EQ(memory.messages().size(), 1u);
}

// The hand-over's first process as the copy sees it: its file moves into the
// copy's own folder unless something keeps it, and runs until the first
// process has ended; what the copy asks of it is kept, in order.
class OriginalInMemory : public RunningOriginal {
public:
    struct Behaviour {
        bool movable = true;       // false: another program holds the running file without letting it move
        int pausesAfterEnd = 0;    // the system holds the ended program's file that much longer; -1: for ever
    };
    OriginalInMemory(MemoryFileSystem& fileSystem, MemoryUninstallPlatform& memory, const std::string& file,
                     Behaviour behaviour)
        : fileSystem_(fileSystem), memory_(memory), file_(file), behaviour_(behaviour),
          messagesBefore_(memory.messages().size()) {
        memory_.HoldOpen(file_);  // it runs from there
    }

    bool MoveOutOfInstallFolder(const char* file) override {
        events.push_back("move " + std::string(file));
        if (!behaviour_.movable || !fileSystem_.FileExists(file)) return false;
        memory_.Release(file_);
        fileSystem_.RemoveEntry(file);
        file_ = std::string(kPrivateFolder) + "uninstoxu.exe";
        fileSystem_.MakeFolders(kPrivateFolder);
        fileSystem_.PutFile(file_);
        memory_.HoldOpen(file_);
        return true;
    }
    void SendVerdict(int exitCode) override {
        const bool told = memory_.messages().size() > messagesBefore_;
        events.push_back("verdict " + std::to_string(exitCode) + (told ? ", after the outcome" : ""));
    }
    void WaitForEnd() override {
        events.push_back("wait");
        if (behaviour_.pausesAfterEnd == 0) memory_.Release(file_);
    }
    bool DeleteMovedFile() override {
        events.push_back("delete");
        if (memory_.IsHeldOpen(file_)) return false;
        if (fileSystem_.FileExists(file_)) fileSystem_.RemoveEntry(file_);
        return true;
    }
    void Pause() override {
        events.push_back("pause");
        if (behaviour_.pausesAfterEnd > 0 && --behaviour_.pausesAfterEnd == 0) memory_.Release(file_);
    }
    void DeleteMovedFileAtRestart() override { events.push_back("moved file at restart"); }
    void DeleteCopyAtRestart() override { events.push_back("copy at restart"); }

    static constexpr const char* kPrivateFolder = "C:\\Temp\\OXU-0123\\";
    std::vector<std::string> events;

private:
    MemoryFileSystem& fileSystem_;
    MemoryUninstallPlatform& memory_;
    std::string file_;
    Behaviour behaviour_;
    std::size_t messagesBefore_;
};

// `count` times `event`, with a pause between each two.
std::vector<std::string> Tries(int count, const std::string& event) {
    std::vector<std::string> events;
    for (int i = 0; i < count; ++i) {
        if (i) events.push_back("pause");
        if (!event.empty()) events.push_back(event);
    }
    return events;
}

std::vector<std::string> Joined(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The copy tells the outcome while the first process still runs: it must be
// true already, as the first process ends with it. Then the first process's
// file goes, now or, where the system keeps holding it, at the next restart.
TEST_F(UninstallerTest, TheHandoverTellsWhatReallyStayedThenRemovesTheOriginalsFile) {
    const std::string original = std::string(kInstallDir) + "uninstoxu.exe";
    const std::string moved = std::string(OriginalInMemory::kPrivateFolder) + "uninstoxu.exe";
    const std::string move = "move " + original;
    struct Case {
        const char* name;
        OriginalInMemory::Behaviour behaviour;
        const char* heldOpen;   // e.g. a command prompt's current folder
        const char* usersFile;
        int exitCode;
        const char* stayed;
        std::vector<std::string> events;  // after the verdict and the wait
        bool installDirStays;  // at the end
    };
    const Case cases[] = {
        {"nothing else", {}, nullptr, nullptr, kAllRemoved, "", {"delete", "copy at restart"}, false},
        {"a prompt in the install folder", {}, "C:\\Program Files\\OXU", nullptr, kSomethingStayed,
         "C:\\Program Files\\OXU\\ (in use)\n", {"delete", "copy at restart"}, true},
        {"a user's level", {}, nullptr, "my level.oxu", kSomethingStayed, "C:\\Program Files\\OXU\\ (not empty)\n",
         {"delete", "copy at restart"}, true},
        {"the moved file held a moment after the end", {true, 3}, nullptr, nullptr, kAllRemoved, "",
         Joined({Tries(4, "delete"), {"copy at restart"}}), false},
        {"the moved file held for ever", {true, -1}, nullptr, nullptr, kAllRemoved, "",
         Joined({Tries(50, "delete"), {"moved file at restart", "copy at restart"}}), false},
        // Its deletion names it; it goes after the end, and the folder with it.
        {"the original cannot move", {false, 0}, nullptr, nullptr, kSomethingStayed,
         "C:\\Program Files\\OXU\\UninstOXU.exe (in use)\nC:\\Program Files\\OXU\\ (not empty)\n", {"copy at restart"},
         false},
        {"the original cannot move and is held a moment after the end", {false, 2}, nullptr, nullptr, kSomethingStayed,
         "C:\\Program Files\\OXU\\UninstOXU.exe (in use)\nC:\\Program Files\\OXU\\ (not empty)\n",
         Joined({Tries(3, ""), {"copy at restart"}}), false},
        {"the original cannot move and is held for ever", {false, -1}, nullptr, nullptr, kSomethingStayed,
         "C:\\Program Files\\OXU\\UninstOXU.exe (in use)\nC:\\Program Files\\OXU\\ (not empty)\n",
         Joined({Tries(50, ""), {"copy at restart"}}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string command = Install(kInstallDir, "Programs\\OXU\\");
        if (c.heldOpen) memory.HoldOpen(c.heldOpen);
        if (c.usersFile) m.fileSystem.PutFile(std::string(kInstallDir) + c.usersFile);
        parsed = ParseCommandLine(command.c_str());
        Uninstaller uninstaller(parsed.arguments, platform);
        OriginalInMemory running(m.fileSystem, memory, original, c.behaviour);

        EXPECT_EQ(uninstaller.RemoveHandedOver(running), c.exitCode);
        EXPECT_EQ(LastMessage(), *c.stayed ? std::string(kPartlyRemoved) + c.stayed : "OXU was removed.");
        EXPECT_EQ(running.events,
                  Joined({{move, "verdict " + std::to_string(c.exitCode) + ", after the outcome", "wait"}, c.events}));
        EXPECT_FALSE(AnyLinkIn(kLinkDir));
        EXPECT_FALSE(AnyRegistryEntry());
        EXPECT_EQ(m.fileSystem.FolderExists(kInstallDir), c.installDirStays);
        EXPECT_EQ(m.fileSystem.FileExists(original), c.behaviour.pausesAfterEnd < 0 && !c.behaviour.movable);
        EXPECT_EQ(m.fileSystem.FileExists(moved), c.behaviour.pausesAfterEnd < 0 && c.behaviour.movable);

        if (c.heldOpen) memory.Release(c.heldOpen);
        memory.Release(original);
        memory.Release(moved);
        if (m.fileSystem.FolderExists(kInstallDir)) m.fileSystem.RemoveEntry(kInstallDir);
        if (m.fileSystem.FolderExists(OriginalInMemory::kPrivateFolder))
            m.fileSystem.RemoveEntry(OriginalInMemory::kPrivateFolder);
    }
}

// Where one folder holds the other, the inner one goes first, so both go and the outcome says so.
TEST_F(UninstallerTest, NestedInstallAndLinkFoldersBothGo) {
    struct Case {
        const char* name;
        const char* installDir;
        const char* comboText;  // under C:\Menu\ .
        const char* linkDir;
    };
    const Case cases[] = {
        {"the link folder is the install folder", "C:\\Menu\\Programs\\OXU\\", "Programs\\OXU\\",
         "C:\\Menu\\Programs\\OXU\\"},
        {"the link folder holds the install folder", "C:\\Menu\\Programs\\OXU\\Game\\", "Programs\\OXU\\",
         "C:\\Menu\\Programs\\OXU\\"},
        {"the install folder holds the link folder", "C:\\Menu\\Programs\\OXU\\", "Programs\\OXU\\Links\\",
         "C:\\Menu\\Programs\\OXU\\Links\\"},
    };
    for (const bool handedOver : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (handedOver ? ", handed over" : ""));
            const std::string command = Install(c.installDir, c.comboText);
            ASSERT_TRUE(AnyLinkIn(c.linkDir));
            parsed = ParseCommandLine(command.c_str());
            Uninstaller uninstaller(parsed.arguments, platform);
            if (handedOver) {
                OriginalInMemory running(m.fileSystem, memory, std::string(c.installDir) + "uninstoxu.exe", {});
                EXPECT_EQ(uninstaller.RemoveHandedOver(running), kAllRemoved);
            } else {
                EXPECT_EQ(uninstaller.Remove(), kAllRemoved);
            }
            EXPECT_EQ(LastMessage(), "OXU was removed.");
            EXPECT_FALSE(m.fileSystem.FolderExists(c.installDir));
            EXPECT_FALSE(m.fileSystem.FolderExists(c.linkDir));
            EXPECT_TRUE(m.fileSystem.FolderExists("C:\\Menu\\Programs"));
        }
    }
}

}  // namespace
}  // namespace oxu::uninstall
