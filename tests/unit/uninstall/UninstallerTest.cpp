/*
 * Installs OXU on a machine held in memory, changes something there, runs the uninstaller and
 * compares the files, folders, registry, questions and messages that are left. The fixture's m
 * holds the machine and its memory the uninstaller's view of it, so a change made through either
 * is seen by the removal. A change has to come after the installation and before the removal.
 * Plain tests take the command that Install returns; the tables vary one thing per row, and the
 * hand-over tests call the Uninstaller directly to follow its steps.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/Inst.h"
#include "resources/payload/ShippedFileNames.h"
#include "tests/unit/app/PayloadResources.h"
#include "tests/unit/uninstall/InstalledMachine.h"

namespace oxu::uninstall {
namespace {

TEST_F(UninstallerTest, RemovesWhatTheInstallerMadeAndBothFolders) {
    const std::string command = Install(kInstallDir, "Programs\\OXU\\");
    // Without links to begin with, the checks for their absence below would prove nothing.
    ASSERT_TRUE(AnyLinkIn(kLinkDir));

    EXPECT_EQ(Uninstall(command), kAllRemoved);
    EXPECT_FALSE(m.fileSystem.FolderExists(kInstallDir));
    EXPECT_FALSE(m.fileSystem.FolderExists(kLinkDir));
    EXPECT_FALSE(AnyRegistryEntry());
    // Only OXU's own folder goes; the one above it is not the installer's to take along.
    EXPECT_TRUE(m.fileSystem.FolderExists("C:\\Menu\\Programs"));
    // Comparing the whole list also shows that the user is asked once, and told once below.
    EXPECT_EQ(memory.questions(), std::vector<std::string>{"Remove OXU and all of its components?"});
    EXPECT_EQ(memory.messages(), std::vector<std::string>{"OXU was removed."});
}

// /S /ALLUSERS names the all-users Programs folder's OXU folder in the entry:
// the links and that folder go, the Programs folder stays, though empty.
TEST_F(UninstallerTest, LinksOfAllUsersGoAndTheirProgramsFolderStays) {
    constexpr const char* kAllUsersPrograms = "C:\\ProgramData\\Menu\\Programs";
    // The folder exists before the setup runs, like a real Programs folder; the installation adds
    // only OXU below it.
    m.fileSystem.MakeFolders(kAllUsersPrograms);
    m.knownFolders.allUsersPrograms = kAllUsersPrograms;
    // The known folders and the registry name the same place, so whichever of them is asked gives
    // one answer. The registry's record is also what marks a folder as the system's, to be kept.
    m.registry.PutString("HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
                         "Common Programs", kAllUsersPrograms);
    std::vector<PayloadFile> payload;
    // The contents do not matter here, so three bytes stand for each file.
    for (const char* name : kShippedFileNames) payload.push_back({name, {1, 2, 3}});
    PutPayload(m.resources, payload);
    // The setup is run directly, because its command line has to carry /ALLUSERS.
    ASSERT_EQ(Inst(m.services, std::string("/S /ALLUSERS /D=") + kInstallDir), 0);
    const std::string linkDir = std::string(kAllUsersPrograms) + "\\OXU\\";
    ASSERT_TRUE(AnyLinkIn(linkDir));

    // The command comes from the entry, as the system would start it, and so carries the link
    // folder that the setup chose for all users.
    EXPECT_EQ(Uninstall(*m.registry.GetString(kUninstallKey, "UninstallString")), kAllRemoved);
    EXPECT_FALSE(AnyLinkIn(linkDir));
    EXPECT_FALSE(m.fileSystem.FolderExists(linkDir));
    EXPECT_TRUE(m.fileSystem.FolderExists(kAllUsersPrograms));
    EXPECT_FALSE(m.fileSystem.FolderExists(kInstallDir));
    EXPECT_FALSE(AnyRegistryEntry());
}

TEST_F(UninstallerTest, NoChangesNothing) {
    const std::string command = Install(kInstallDir, "Programs\\OXU\\");
    // Must come before the removal, which asks its question as it runs.
    memory.AnswerNo();
    EXPECT_EQ(Uninstall(command), kSomethingStayed);
    EXPECT_TRUE(AnyPayloadFileIn(kInstallDir));
    EXPECT_TRUE(m.fileSystem.FileExists(std::string(kLinkDir) + "OXU.lnk"));
    EXPECT_TRUE(m.registry.KeyExists(kUninstallKey));
    // After a No there is no outcome to tell, so the question is the last thing the user sees.
    EXPECT_TRUE(memory.messages().empty());
}

TEST_F(UninstallerTest, TheUsersFileAndLinkStayWithTheirFolders) {
    const std::string command = Install(kInstallDir, "Programs\\OXU\\");
    // Neither name is one that the installer writes, so each keeps its folder from becoming empty.
    m.fileSystem.PutFile(std::string(kInstallDir) + "my level.oxu");
    m.fileSystem.PutFile(std::string(kLinkDir) + "My level.lnk");

    EXPECT_EQ(Uninstall(command), kSomethingStayed);
    EXPECT_FALSE(AnyPayloadFileIn(kInstallDir));
    EXPECT_FALSE(AnyLinkIn(kLinkDir));
    EXPECT_FALSE(AnyRegistryEntry());
    EXPECT_TRUE(m.fileSystem.FileExists(std::string(kInstallDir) + "my level.oxu"));
    EXPECT_TRUE(m.fileSystem.FileExists(std::string(kLinkDir) + "My level.lnk"));
    // Each folder that stayed has a line with the reason. The user's own files are not listed,
    // since the folder's line already tells why it is still there.
    EXPECT_EQ(LastMessage(), "OXU was removed, except for these, which stayed:\n\n"
                             "C:\\Menu\\Programs\\OXU\\ (not empty)\nC:\\Program Files\\OXU\\ (not empty)\n");
    EXPECT_TRUE(memory.lastMessageWasProblem());
}

TEST_F(UninstallerTest, AFileInUseStaysAndIsNamed) {
    const std::string command = Install(kInstallDir, "Programs\\OXU\\");
    // A held file cannot be deleted, which must not stop the removal of the others.
    memory.HoldOpen(std::string(kInstallDir) + "resource.dll");

    EXPECT_EQ(Uninstall(command), kSomethingStayed);
    EXPECT_TRUE(m.fileSystem.FileExists(std::string(kInstallDir) + "resource.dll"));
    EXPECT_FALSE(m.fileSystem.FileExists(std::string(kInstallDir) + "OXU.exe"));
    // One held file gives two lines: the file itself, and the folder that could not be emptied
    // because of it.
    EXPECT_EQ(LastMessage(), "OXU was removed, except for these, which stayed:\n\n"
                             "C:\\Program Files\\OXU\\resource.dll (in use)\nC:\\Program Files\\OXU\\ (not empty)\n");
}

TEST_F(UninstallerTest, AnotherInstallationsEntriesStay) {
    // Kept aside, since the second installation overwrites the UninstallString that held this
    // command.
    const std::string first = Install(kInstallDir, "Programs\\OXU\\");
    Install("C:\\Games\\OXU\\", "Programs\\OXU\\");  // registers itself over the first one's entries

    // Entries that name another installation do not count as something that stayed, so the outcome
    // is a full removal.
    EXPECT_EQ(Uninstall(first), kAllRemoved);
    EXPECT_FALSE(m.fileSystem.FolderExists(kInstallDir));
    EXPECT_TRUE(AnyPayloadFileIn("C:\\Games\\OXU\\"));
    // The entry must still lead to the second installation's uninstaller and folders, not merely
    // exist.
    EXPECT_EQ(*m.registry.GetString(kUninstallKey, "UninstallString"),
              "\"C:\\Games\\OXU\\uninstoxu.exe\" \"C:\\Games\\OXU\\\" \"C:\\Menu\\Programs\\OXU\\\"");
    EXPECT_EQ(*m.registry.GetString("HKLM\\Software\\Classes\\oxu_file\\shell\\open\\command", ""), "\"C:\\Games\\OXU\\oxu_edit\" \"%1\"");
    EXPECT_EQ(*m.registry.GetString("HKLM\\Software\\Classes\\.oxu", ""), "oxu_file");
}

// The merged HKEY_CLASSES_ROOT would show the user's own keys and delete them.
TEST_F(UninstallerTest, TheMachinesDocumentTypeGoesAndTheUsersOwnStays) {
    const std::string command = Install(kInstallDir, "Programs\\OXU\\");
    // The user's command has the same text as the one of this installation, so only the root, HKCU
    // instead of HKLM, tells the two apart.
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
    // Only the extension's value changes. The document type still holds this installation's
    // command and goes, while the extension now names someone else's type and is left alone.
    m.registry.PutString("HKLM\\Software\\Classes\\.oxu", "", "OtherEditor.Document");

    EXPECT_EQ(Uninstall(command), kAllRemoved);
    EXPECT_FALSE(m.registry.KeyExists("HKLM\\Software\\Classes\\oxu_file"));
    EXPECT_EQ(*m.registry.GetString("HKLM\\Software\\Classes\\.oxu", ""), "OtherEditor.Document");
}

TEST_F(UninstallerTest, AKeyThatCannotBeRemovedIsNamed) {
    const std::string command = Install(kInstallDir, "Programs\\OXU\\");
    // One refusal keeps two keys: the extension is left because its type is still there, yet the
    // message names only the key that could not be removed.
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
    // A plain function pointer, so the rows' lambdas cannot capture anything and must work through
    // the two arguments.
    void (*change)(MemoryServices& m, MemoryUninstallPlatform& memory);  // after the installation
    const char* installDirArgument;  // the folder the uninstaller is given; nullptr: the one installed into
    int exitCode;
    std::string message;
    // Only these are checked to exist afterwards; an empty list goes with a full removal, where
    // the test checks that the folder and the entries are gone.
    std::vector<std::string> kept;  // files, folders and keys
};

// The program and the install folder alone, so that a row can add a link folder of its own. This
// part tells that the entry is this installation's.
const std::string kOurUninstallStart = "\"C:\\Program Files\\OXU\\uninstoxu.exe\" \"C:\\Program Files\\OXU\\\" ";
// The whole value as the installation writes it, with the usual link folder.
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
// Told when the given folder does not prove to be an installation; the command line is then
// rejected and nothing is touched.
const std::string kNothingInOther = "There are no OXU files in this folder, so nothing is left to remove:\n\nC:\\Other\\";
const std::string kUninstallKeyStayed = std::string(kPartlyRemoved) + "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\"
                                        "CurrentVersion\\Uninstall\\OXU (value could not be read)\n";

// The rows copy the strings above when the table is built. Objects like these are built in the
// order of their definition within a file, so the strings must stay above the table.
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
         // The file has to go first, so that a folder can take its name.
         m.fileSystem.RemoveEntry(std::string(kInstallDir) + "resource.dll");
         // A folder is not deleted in a file's place: it is named as not a file, and the install
         // folder stays because of it.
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
         // Two payload names are not enough to make a folder an installation. The real one is in
         // the kept list as well, since a rejected folder must not lead to the removal of its
         // links or its entry.
         m.fileSystem.PutFile("C:\\Other\\template.bmp");
     },
     "C:\\Other\\", kBadArguments, kNothingInOther,
     {"C:\\Other\\resource.dll", "C:\\Other\\template.bmp", std::string(kInstallDir) + "OXU.exe",
      std::string(kLinkDir) + "OXU.lnk", kUninstallKey}},
    {"AFolderNamedLikeTheUninstaller",
     [](MemoryServices& m, MemoryUninstallPlatform&) {
         // This makes C:\Other too. The uninstaller's name is there, but it belongs to a folder,
         // so it does not count as the uninstaller's file.
         m.fileSystem.MakeFolders("C:\\Other\\uninstoxu.exe");
         m.fileSystem.PutFile("C:\\Other\\resource.dll");
     },
     "C:\\Other\\", kBadArguments, kNothingInOther, {"C:\\Other\\resource.dll"}},
    {"ALinkNamedLikeTheUninstaller",
     [](MemoryServices& m, MemoryUninstallPlatform& memory) {
         m.fileSystem.MakeFolders("C:\\Other");
         m.fileSystem.PutFile("C:\\Other\\uninstoxu.exe");
         m.fileSystem.PutFile("C:\\Other\\resource.dll");
         // The file is made first and then turned into a link. Its name alone must not make the
         // folder an installation either.
         memory.MakeLink("C:\\Other\\uninstoxu.exe");
     },
     "C:\\Other\\", kBadArguments, kNothingInOther, {"C:\\Other\\resource.dll"}},
    {"AnInstallFolderWithoutItsUninstallerThatTheEntryNames",
     [](MemoryServices& m, MemoryUninstallPlatform&) {
         // With the file gone, the registry entry still names this folder and so proves whose it
         // is; the removal then runs to its end.
         m.fileSystem.RemoveEntry(std::string(kInstallDir) + "UninstOXU.exe");
     },
     nullptr, kAllRemoved, "OXU was removed.", {}},

    // The values that tell whose a key is, read whole: a key of ours whose value cannot be read stays and is named.
    {"AnUninstallStringOfALongLinkFolder",
     [](MemoryServices& m, MemoryUninstallPlatform&) {
         // The folder is 1109 characters long: 8 for C:\Menu\, 1100 letters and the last
         // backslash. The command line still gives the usual link folder, so the entry is
         // recognised although its link folder is another one.
         const std::string longLinkDir = "C:\\Menu\\" + std::string(1100, 'x') + "\\";
         m.registry.PutString(kUninstallKey, "UninstallString", kOurUninstallStart + "\"" + longLinkDir + "\"");
     },
     nullptr, kAllRemoved, "OXU was removed.", {}},
    // As stored, in UTF-16: more bytes of UTF-8 than any value may have units.
    {"AnUninstallStringOfLettersBeyondAscii",
     [](MemoryServices& m, MemoryUninstallPlatform&) {
         std::string linkDir = "C:\\Menu\\";
         // Each of these letters is one unit in UTF-16 but three bytes in UTF-8, so 1400 of them
         // make 4200 bytes. A limit meant for units must not be applied to the bytes.
         for (int i = 0; i < 1400; ++i) linkDir += "\u6e38";
         // The folder was built without its last backslash, so it is added here before the closing
         // quote.
         m.registry.PutString(kUninstallKey, "UninstallString", kOurUninstallStart + "\"" + linkDir + "\\\"");
     },
     nullptr, kAllRemoved, "OXU was removed.", {}},
    {"AnUninstallStringLongerThanAnyOfOurs",
     [](MemoryServices& m, MemoryUninstallPlatform&) {
         // The value begins exactly like ours, but it is too long to be read whole. It is not
         // judged by its first part: the key stays and is named.
         m.registry.PutString(kUninstallKey, "UninstallString", kOurUninstallString + std::string(5000, ' '));
     },
     nullptr, kSomethingStayed, kUninstallKeyStayed, {kUninstallKey}},
    {"AnUninstallStringOfAnotherType",
     [](MemoryServices& m, MemoryUninstallPlatform&) {
         std::vector<std::uint8_t> data(kOurUninstallString.begin(), kOurUninstallString.end());
         data.push_back(0);
         // The text is ours to the letter and ends with its zero; only the type differs, and that
         // is enough for the value not to be taken as ours.
         m.registry.PutValue(kUninstallKey, "UninstallString", {reg::kExpandSz, data});
     },
     nullptr, kSomethingStayed, kUninstallKeyStayed, {kUninstallKey}},
    {"AnUninstallEntryWithoutItsUninstallString",
     [](MemoryServices& m, MemoryUninstallPlatform&) {
         // The key is removed with all its values and then made anew by the next line, so that it
         // exists without an UninstallString.
         m.registry.RemoveKey(kUninstallKey);
         m.registry.PutString(kUninstallKey, "DisplayName", "OXU");
     },
     nullptr, kSomethingStayed, kUninstallKeyStayed, {kUninstallKey}},
    // (Without the command's key at all it is what a removal cut short left, and goes.)
    {"ADocumentTypeWhoseOpenCommandIsNoText",
     [](MemoryServices& m, MemoryUninstallPlatform&) {
         // A number replaces the command's text. The type cannot be told to be ours and stays, and
         // with it the extension that names it, though only the type is in the message.
         m.registry.PutValue("HKLM\\Software\\Classes\\oxu_file\\shell\\open\\command", "", {reg::kDword, {1, 0, 0, 0}});
     },
     nullptr, kSomethingStayed, std::string(kPartlyRemoved) + "HKEY_LOCAL_MACHINE\\Software\\Classes\\oxu_file (value could not be read)\n",
     {"HKLM\\Software\\Classes\\oxu_file", "HKLM\\Software\\Classes\\.oxu"}},
    {"ADocumentTypeWhoseOpenCommandCannotBeOpened",
     [](MemoryServices&, MemoryUninstallPlatform& memory) {
         // Only the innermost key is closed to the uninstaller, yet the whole type above it stays:
         // a refused key is not the same as a missing one.
         memory.DenyKeyAccess("HKLM\\Software\\Classes\\oxu_file\\shell\\open\\command");
     },
     nullptr, kSomethingStayed, std::string(kPartlyRemoved) + "HKEY_LOCAL_MACHINE\\Software\\Classes\\oxu_file (value could not be read)\n",
     {"HKLM\\Software\\Classes\\oxu_file", "HKLM\\Software\\Classes\\.oxu"}},
    {"AnExtensionWithANumberForItsType",
     [](MemoryServices& m, MemoryUninstallPlatform&) {
         // Here the extension itself cannot be read. Its type has a readable command and is not
         // held back, so the message names the extension alone.
         m.registry.PutValue("HKLM\\Software\\Classes\\.oxu", "", {reg::kDword, {1, 0, 0, 0}});
     },
     nullptr, kSomethingStayed, std::string(kPartlyRemoved) + "HKEY_LOCAL_MACHINE\\Software\\Classes\\.oxu (value could not be read)\n",
     {"HKLM\\Software\\Classes\\.oxu"}},
};

// Must stay in the namespace of NotOursCase, where GoogleTest looks for it; a failure then shows
// the row's name.
void PrintTo(const NotOursCase& row, std::ostream* out) { *out << row.name; }

class UninstallerNotOursTest : public UninstallerTest, public ::testing::WithParamInterface<NotOursCase> {};

TEST_P(UninstallerNotOursTest, StaysAndTheOutcomeSaysSo) {
    const NotOursCase& row = GetParam();
    std::string command = Install(kInstallDir, "Programs\\OXU\\");
    // After the installation and before the removal: a change made earlier would be overwritten or
    // would disturb the setup.
    row.change(m, memory);
    // The link folder stays the right one, so only the install folder is wrong. The first word
    // stands for the program's own name, which a command line begins with.
    if (row.installDirArgument) command = "u.exe \"" + std::string(row.installDirArgument) + "\" \"" + kLinkDir + "\"";

    EXPECT_EQ(Uninstall(command), row.exitCode);
    EXPECT_EQ(LastMessage(), row.message);
    for (const std::string& path : row.kept) EXPECT_TRUE(Exists(path)) << path;
    // Only a full removal promises that nothing is left; the other rows are covered by their
    // lists.
    if (row.exitCode == kAllRemoved) {
        EXPECT_FALSE(m.fileSystem.FolderExists(kInstallDir));
        EXPECT_FALSE(AnyRegistryEntry());
    }
}

// The name becomes part of the test's name, so it has to be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Uninstaller, UninstallerNotOursTest, ::testing::ValuesIn(kNotOursCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UninstallerTest, LinksInTheProgramsFolderItselfGoButTheFolderStays) {
    // Here the link folder is the Programs folder itself, which belongs to the system and holds
    // other programs' links too.
    const std::string command = Install(kInstallDir, "Programs\\");
    ASSERT_TRUE(AnyLinkIn("C:\\Menu\\Programs\\"));

    // A folder of the system that is left in place does not count as something that stayed, so the
    // exit code is that of a full removal.
    EXPECT_EQ(Uninstall(command), kAllRemoved);
    EXPECT_FALSE(AnyLinkIn("C:\\Menu\\Programs\\"));
    EXPECT_TRUE(m.fileSystem.FolderExists("C:\\Menu\\Programs"));
}

TEST_F(UninstallerTest, AnEmptyLinkFolderTextMeansTheStartMenuFolder) {
    // An empty text puts the links straight into C:\Menu\.
    Install(kInstallDir, "");
    ASSERT_TRUE(AnyLinkIn("C:\\Menu\\"));

    // The second argument is there but empty, which is a valid link folder text. Leaving the
    // argument out would be a bad command line instead.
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
    // The folders are written as the registry holds them, without a last backslash. One folder may
    // be recorded under more than one value, such as C:\Program Files.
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
        // The record must be there before the removal, which would otherwise take the emptied
        // folder for OXU's own.
        m.registry.PutString(c.key, c.value, c.folder);
        const std::string installDir = std::string(c.folder) + "\\";
        // The installation runs first and its command goes straight into the removal, so the
        // payload of one case is gone before the next begins.
        EXPECT_EQ(Uninstall(Install(installDir, "Programs\\OXU\\")), kAllRemoved);
        EXPECT_FALSE(AnyPayloadFileIn(installDir));
        EXPECT_TRUE(m.fileSystem.FolderExists(c.folder));
    }
}

// Told apart by what they are, not by their text: a short 8.3 name or a
// share's path of a system folder is that folder, and stays.
TEST(UninstallerSystemFolders, StayHoweverTheCommandLineSpellsThem) {
    struct Case {
        const char* value;  // under Shell Folders
        const char* folder;
        const char* spelling;
        bool asLinkFolder;  // else as the install folder
    };
    // An 8.3 name and a share's path stand for the install folder, and another 8.3 name for the
    // link folder, as both folders need the same care.
    const Case cases[] = {
        {"Desktop", "C:\\Long Desktop Folder", "C:\\LONG~GBY", false},
        {"Desktop", "C:\\Long Desktop Folder", "\\\\localhost\\C$\\Long Desktop Folder", false},
        {"Programs", "C:\\Menu\\Programs", "C:\\MENU\\PROGRA~1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spelling);
        // A new machine for each case, so that a spelling or a recorded folder does not carry over
        // to the next.
        InstalledMachine machine;
        machine.m.fileSystem.MakeFolders(c.folder);
        machine.m.registry.PutString(kShellFolders, c.value, c.folder);
        // Tells the machine that both texts lead to one folder; by the text alone they would look
        // like two.
        machine.memory.AddSpelling(c.spelling, c.folder);
        const std::string folder = std::string(c.folder) + "\\";
        // Quoted and closed with a backslash, as in "C:\LONG~GBY\", the form in which an entry
        // gives its folders.
        const std::string spelled = "\"" + std::string(c.spelling) + "\\\"";
        // The spelling goes into the argument under test, while the setup was given the folder's
        // long name. The removal must therefore find the files or links through the other spelling
        // and still keep the folder.
        if (c.asLinkFolder) {
            machine.Install(kInstallDir, "Programs\\");
            EXPECT_EQ(machine.Uninstall("u.exe \"" + std::string(kInstallDir) + "\" " + spelled), kAllRemoved);
            EXPECT_FALSE(machine.AnyLinkIn(folder));
        } else {
            machine.Install(folder, "Programs\\OXU\\");
            EXPECT_EQ(machine.Uninstall("u.exe " + spelled + " \"" + kLinkDir + "\""), kAllRemoved);
            EXPECT_FALSE(machine.AnyPayloadFileIn(folder));
        }
        EXPECT_TRUE(machine.m.fileSystem.FolderExists(c.folder));
    }
}

// Names compared as the system compares them at run time, not by the
// program's own table: where the machine's table keeps two spellings apart,
// another installation's entries stay. The table here is one of before
// Georgian's capital letters (U+1C90 and on).
TEST_F(UninstallerTest, EntriesAreOursOnlyWhereTheSystemSaysTheNamesAreTheSame) {
    // Takes the place of the system's comparison and treats only the letters a to z as equal to
    // their capitals. Two names that differ in any other letter's case are different names to it.
    class OlderTable final : public Names {
    public:
        bool Same(const char* a, const char* b) override { return Ascii(a) == Ascii(b); }
        bool StartsWith(const char* text, const char* start) override {
            return Ascii(text).starts_with(Ascii(start));
        }

    private:
        static std::string Ascii(std::string_view text) {
            std::string upper(text);
            // An x, 120, becomes 120 - 97 + 65 = 88, an X. The bytes of letters beyond ASCII lie
            // outside a to z and pass unchanged, so the length stays the same too.
            for (char& c : upper)
                if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            return upper;
        }
    } olderTable;
    // In UTF-8 the small letter is E1 83 90 and the capital E1 B2 90: they differ in their second
    // byte, which the older table leaves as it is.
    const std::string georgian = "C:\\Games\\\u10d0\\";     // small letter an
    const std::string mtavruli = "C:\\Games\\\u1c90\\";     // its capital, since Unicode 11
    Install(mtavruli, "Programs\\OXU\\");  // another installation, whose entries these are
    // The machine in memory still plays the other three parts; only the comparison of names is
    // exchanged.
    Platform olderSystem{memory, memory, memory, olderTable};
    parsed = ParseCommandLine(("u.exe \"" + georgian + "\" \"" + kLinkDir + "\" /S").c_str());
    ASSERT_EQ(parsed.error, CommandLineError::kNone);

    // The exit code does not matter here. If the two spellings passed for one name, the entries
    // would count as this folder's and would go.
    Uninstaller(parsed.arguments, olderSystem, userTexts).Remove();
    EXPECT_TRUE(m.registry.KeyExists(kUninstallKey));
    EXPECT_TRUE(m.registry.KeyExists("HKLM\\Software\\Classes\\oxu_file"));
    EXPECT_TRUE(m.registry.KeyExists("HKLM\\Software\\Classes\\.oxu"));
}

TEST_F(UninstallerTest, ADriveRootInstallFolderKeepsEverythingElse) {
    // A file that was there before the installation, in the very folder the payload goes into.
    m.fileSystem.PutFile("C:\\autoexec.bat");
    const std::string command = Install("C:\\", "Programs\\OXU\\");

    // The root cannot be removed, and the files and folders beside the payload are not OXU's;
    // neither counts as something that stayed.
    EXPECT_EQ(Uninstall(command), kAllRemoved);
    EXPECT_FALSE(AnyPayloadFileIn("C:\\"));
    EXPECT_TRUE(m.fileSystem.FileExists("C:\\autoexec.bat"));
    EXPECT_TRUE(m.fileSystem.FolderExists("C:\\Program Files"));
    EXPECT_FALSE(AnyRegistryEntry());
}

TEST_F(UninstallerTest, RunningAgainFindsNothingLeftAndChangesNothing) {
    const std::string command = Install(kInstallDir, "Programs\\OXU\\");
    ASSERT_EQ(Uninstall(command), kAllRemoved);
    // The link folder is made again with a link of OXU's own name, something that the second run
    // would delete if it went on to the links.
    m.fileSystem.MakeFolders(kLinkDir);
    m.fileSystem.PutFile(std::string(kLinkDir) + "OXU.lnk");

    EXPECT_EQ(Uninstall(command), kBadArguments);
    EXPECT_EQ(LastMessage(), "There are no OXU files in this folder, so nothing is left to remove:\n\n"
                             "C:\\Program Files\\OXU\\");
    // The one question is the first run's: the second stops before it asks.
    EXPECT_EQ(memory.questions().size(), 1u);
    EXPECT_TRUE(m.fileSystem.FileExists(std::string(kLinkDir) + "OXU.lnk"));
}

TEST_F(UninstallerTest, SilentAsksAndTellsNothing) {
    const std::string command = Install(kInstallDir, "Programs\\OXU\\");
    // This keeps the folder from going, so there is something to tell; the exit code alone has to
    // tell it.
    m.fileSystem.PutFile(std::string(kInstallDir) + "my level.oxu");

    EXPECT_EQ(Uninstall(command + " /S"), kSomethingStayed);
    EXPECT_FALSE(AnyPayloadFileIn(kInstallDir));
    EXPECT_TRUE(memory.questions().empty());
    EXPECT_TRUE(memory.messages().empty());
}

TEST_F(UninstallerTest, ABadCommandLineIsExplainedUnlessSilent) {
    // Only the program's own name is given, without any folder, as when the file is started by
    // hand.
    EXPECT_EQ(RejectCommandLine(ParseCommandLine("\"C:\\Program Files\\OXU\\uninstoxu.exe\""), memory, userTexts), kBadArguments);
    ASSERT_EQ(memory.messages().size(), 1u);
    EXPECT_TRUE(LastMessage().starts_with("Nothing was removed. Start the uninstaller from the list of installed programs")) << LastMessage();
    EXPECT_TRUE(memory.lastMessageWasProblem());

    // The install folder has no drive and is rejected too. With /S the reason is not shown, so the
    // count of messages stays at one.
    EXPECT_EQ(RejectCommandLine(ParseCommandLine("u.exe \"Program Files\\OXU\\\" \"\" /S"), memory, userTexts), kBadArguments);
    EXPECT_EQ(memory.messages().size(), 1u);
}

// `count` times `event`, with a pause between each two.
std::vector<std::string> Tries(int count, const std::string& event) {
    // Tries(3, "delete") gives delete, pause, delete, pause, delete. With an empty event only the
    // pauses are left, so Tries(3, "") gives two of them.
    std::vector<std::string> events;
    for (int i = 0; i < count; ++i) {
        if (i) events.push_back("pause");
        if (!event.empty()) events.push_back(event);
    }
    return events;
}

std::vector<std::string> Joined(std::initializer_list<std::vector<std::string>> parts) {
    // The parts follow each other in the order given, as the tests compare whole lists of events.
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
    // The attempt is recorded whether or not it succeeds, so the cases that cannot move the file
    // expect it as well.
    const std::string move = "move " + original;
    struct Case {
        const char* name;
        // Whether the file can be moved, and for how many pauses it is held after the first
        // process ends; -1 means for ever.
        OriginalInMemory::Behaviour behaviour;
        const char* heldOpen;   // e.g. a command prompt's current folder
        const char* usersFile;
        int exitCode;
        const char* stayed;
        std::vector<std::string> events;  // after the verdict and the wait
        bool installDirStays;  // at the end
    };
    // A file held for three pauses is deleted at the fourth try. One held for ever is tried 50
    // times, with 49 pauses between, and is then left to the restart if it was moved. Where the
    // move failed, the tries show only as pauses, and the verdict already counts the file and its
    // folder as stayed.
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
        // All cases share one machine, so each installs again and cleans up at its end.
        const std::string command = Install(kInstallDir, "Programs\\OXU\\");
        // Both changes come after the installation, so that the setup itself is not disturbed.
        if (c.heldOpen) memory.HoldOpen(c.heldOpen);
        if (c.usersFile) m.fileSystem.PutFile(std::string(kInstallDir) + c.usersFile);
        parsed = ParseCommandLine(command.c_str());
        Uninstaller uninstaller(parsed.arguments, platform, userTexts);
        // Plays the first process's file, still in use while the removal runs, and records the
        // steps taken with it.
        OriginalInMemory running(m.fileSystem, memory, original, c.behaviour);

        EXPECT_EQ(uninstaller.RemoveHandedOver(running), c.exitCode);
        EXPECT_EQ(LastMessage(), *c.stayed ? std::string(kPartlyRemoved) + c.stayed : "OXU was removed.");
        // The order is the point: the file is moved out first, then the outcome is told, then the
        // verdict is given, and only after the wait for the first process's end does its file go.
        EXPECT_EQ(running.events,
                  Joined({{move, "verdict " + std::to_string(c.exitCode) + ", after the outcome", "wait"}, c.events}));
        EXPECT_FALSE(AnyLinkIn(kLinkDir));
        EXPECT_FALSE(AnyRegistryEntry());
        EXPECT_EQ(m.fileSystem.FolderExists(kInstallDir), c.installDirStays);
        // The file is still in its old place only if it could neither be moved nor let go; if it
        // was moved and is held for ever, it is in the private folder instead.
        EXPECT_EQ(m.fileSystem.FileExists(original), c.behaviour.pausesAfterEnd < 0 && !c.behaviour.movable);
        EXPECT_EQ(m.fileSystem.FileExists(moved), c.behaviour.pausesAfterEnd < 0 && c.behaviour.movable);

        // What a case held or left behind would otherwise be found by the next one, as with the
        // user's level in the install folder. The holds go first, then the folders.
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
    // Both ways of removing must keep this order, so each case runs once directly and once handed
    // over.
    for (const bool handedOver : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (handedOver ? ", handed over" : ""));
            const std::string command = Install(c.installDir, c.comboText);
            ASSERT_TRUE(AnyLinkIn(c.linkDir));
            parsed = ParseCommandLine(command.c_str());
            Uninstaller uninstaller(parsed.arguments, platform, userTexts);
            if (handedOver) {
                // The hand-over also has to get the running uninstaller out of the way, or its
                // file would keep the install folder, and any link folder around it.
                OriginalInMemory running(m.fileSystem, memory, std::string(c.installDir) + "uninstoxu.exe", {});
                EXPECT_EQ(uninstaller.RemoveHandedOver(running), kAllRemoved);
            } else {
                EXPECT_EQ(uninstaller.Remove(), kAllRemoved);
            }
            EXPECT_EQ(LastMessage(), "OXU was removed.");
            EXPECT_FALSE(m.fileSystem.FolderExists(c.installDir));
            EXPECT_FALSE(m.fileSystem.FolderExists(c.linkDir));
            // The removal ends at the two folders it was given and does not go on to an emptied
            // parent.
            EXPECT_TRUE(m.fileSystem.FolderExists("C:\\Menu\\Programs"));
        }
    }
}

}  // namespace
}  // namespace oxu::uninstall
