/*
 * Runs the installer from its command line over in-memory services and checks the exit code, the
 * message boxes, the log and what is left on the machine. Most tests pass a line to Inst and then
 * read the log back through LogLines or Logged. Failures are set up beforehand in the services: a
 * refused file, a full drive, a damaged stream, a registry that cannot be written. Code 2 stands
 * for a command line not accepted, 3 for an error up to the unpacking, 4 for one while registering
 * or making links. The last tests drive the wizard through whileRunning, which gets the form while
 * Inst is running.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app/CommandLine.h"
#include "app/Inst.h"
#include <unistd.h>

#include "platform/FaultEnding.h"
#include "platform/memory/MemoryServices.h"
#include "product/Product.h"
#include "texts/TextId.h"
#include "tests/unit/AllocationsRefused.h"
#include "tests/unit/app/PayloadResources.h"

namespace oxu {
namespace {

constexpr const char* kShellFolders = "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
constexpr const char* kUninstallKey = "HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\OXU";
// The command lines below spell this path out again; if the two differ, LogLines reads a file that
// the run never wrote.
constexpr const char* kLog = "C:\\Logs\\oxu.log";
constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";
// /D= comes last, and its folder holds a space without quotes: the tests expect all the rest of
// the line to be the folder.
constexpr const char* kSilentInto = "/S /LOG=C:\\Logs\\oxu.log /D=C:\\Apps\\OXU Game";

// The sizes matter to the full log below: 200000 + 4 = 200004 bytes are 195.3 KiB, and the entry's
// EstimatedSize is rounded up to 196.
const std::vector<PayloadFile> kTwoFiles = {
    {"OXU.exe", std::vector<std::uint8_t>(200000, 'x')},
    {"oxu_edit.exe", {'e', 'd', 'i', 't'}},
};

// A machine with Program Files, a nested Start menu and the two-file payload.
class UnattendedInstallTest : public ::testing::Test {
protected:
    // ProgramFilesDir leads to the folder proposed when the line names none, and the two shell
    // folders to the place of the links. The log's folder is made here so that a run can open its
    // log.
    UnattendedInstallTest() {
        m.fileSystem.AddDrive('C');
        m.fileSystem.MakeFolders("C:\\Program Files");
        m.fileSystem.MakeFolders("C:\\Menu\\Programs");
        m.fileSystem.MakeFolders("C:\\Logs");
        m.registry.PutString("HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesDir", "C:\\Program Files");
        m.registry.PutString(kShellFolders, "Start Menu", "C:\\Menu");
        m.registry.PutString(kShellFolders, "Programs", "C:\\Menu\\Programs");
        PutPayload(m.resources, kTwoFiles);
    }

    // Gives the log's lines without their line ends and without the byte order mark, and no lines
    // if there is no log. Text after the last line end is left out, so a line cut short does not
    // count as logged.
    std::vector<std::string> LogLines() const {
        const auto bytes = m.fileSystem.ReadFile(kLog);
        std::vector<std::string> lines;
        if (!bytes) return lines;
        std::string text(bytes->begin(), bytes->end());
        // Searching backwards from position 0 can match only at the very start, so this asks
        // whether the text begins with the mark; the mark is three bytes long.
        if (text.rfind(kByteOrderMark, 0) == 0) text.erase(0, 3);
        // Each round resumes two characters on, past the CR and LF. For "A\r\nB\r\n" the line ends
        // are found at 1 and 4, giving "A" and "B"; the search from 6 finds nothing and ends the
        // loop.
        for (std::size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
            lines.push_back(text.substr(start, end - start));
        return lines;
    }

    // The whole line must match, not just a part of it.
    bool Logged(const std::string& line) const {
        const auto lines = LogLines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    MemoryServices m;
};

TEST_F(UnattendedInstallTest, InstallsAsTheWizardDoesWithoutAWindowAndLogsEachStep) {
    ASSERT_EQ(Inst(m.services, kSilentInto), 0);

    EXPECT_TRUE(m.application.boxes.empty());
    EXPECT_EQ(m.fileSystem.ReadFile("C:\\Apps\\OXU Game\\OXU.exe"), kTwoFiles[0].bytes);
    EXPECT_EQ(m.fileSystem.ReadFile("C:\\Apps\\OXU Game\\oxu_edit.exe"), kTwoFiles[1].bytes);
    EXPECT_EQ(m.registry.GetString("HKLM\\Software\\Classes\\oxu_file\\shell\\open\\command", ""),
              "\"C:\\Apps\\OXU Game\\oxu_edit\" \"%1\"");
    // The same two folders appear in the uninstall command, in its quiet form and on the
    // uninstaller's link, so they are built once.
    const std::string uninstallArguments = "\"C:\\Apps\\OXU Game\\\" \"C:\\Menu\\Programs\\OXU\\\"";
    EXPECT_EQ(m.registry.GetString(kUninstallKey, "UninstallString"),
              "\"C:\\Apps\\OXU Game\\uninstoxu.exe\" " + uninstallArguments);
    EXPECT_EQ(m.shellLinks.SavedCount(), 4u);

    const std::string entry = "Registry: HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\OXU, ";
    const std::string uninstallCommand = "\"C:\\Apps\\OXU Game\\uninstoxu.exe\" " + uninstallArguments;
    // The full log in order: the files first, then the link folder, the registry values and last
    // the links. A step added or moved in the installer has to be entered here at its place.
    std::vector<std::string> expected = {
        "Start: unattended install into C:\\Apps\\OXU Game",
        "Install folder: C:\\Apps\\OXU Game\\",
        "File: OXU.exe, 200000 bytes",
        "File: oxu_edit.exe, 4 bytes",
        "Link folder: C:\\Menu\\Programs\\OXU\\",
        "Registry: HKEY_LOCAL_MACHINE\\Software\\Classes\\oxu_file, (default) = OXU Level",
        "Registry: HKEY_LOCAL_MACHINE\\Software\\Classes\\oxu_file\\shell\\open\\command, (default) = \"C:\\Apps\\OXU Game\\oxu_edit\" \"%1\"",
        "Registry: HKEY_LOCAL_MACHINE\\Software\\Classes\\.oxu, (default) = oxu_file",
        entry + "DisplayName = OXU",
        entry + "UninstallString = " + uninstallCommand,
        entry + "DisplayIcon = C:\\Apps\\OXU Game\\OXU.exe",
        entry + "DisplayVersion = " + kProductVersion,
        entry + "InstallLocation = C:\\Apps\\OXU Game\\",
        entry + "EstimatedSize = 196",
        entry + "NoModify = 1",
        entry + "NoRepair = 1",
        entry + "QuietUninstallString = " + uninstallCommand + " /S",
        "Link: C:\\Menu\\Programs\\OXU\\OXU.lnk -> C:\\Apps\\OXU Game\\oxu.exe",
        "Link: C:\\Menu\\Programs\\OXU\\OXU Readme.lnk -> C:\\Apps\\OXU Game\\oxu.wri",
        "Link: C:\\Menu\\Programs\\OXU\\OXU Leveleditor.lnk -> C:\\Apps\\OXU Game\\oxu_edit.exe",
        "Link: C:\\Menu\\Programs\\OXU\\Uninstall OXU.lnk -> C:\\Apps\\OXU Game\\uninstoxu.exe " + uninstallArguments,
        "Result: 0 (installed)",
    };
    // Index 16 is the place of QuietUninstallString, so the publisher's line goes between it and
    // NoRepair. A line added higher up in the list shifts this number.
    if (*kPublisher) expected.insert(expected.begin() + 16, entry + "Publisher = " + kPublisher);
    EXPECT_EQ(LogLines(), expected);
}

TEST_F(UnattendedInstallTest, WithoutAFolderInstallsIntoTheProposalAndWritesNoLog) {
    ASSERT_EQ(Inst(m.services, "/S"), 0);
    EXPECT_TRUE(m.fileSystem.ReadFile("C:\\Program Files\\OXU\\OXU.exe"));
    EXPECT_EQ(m.shellLinks.SavedCount(), 4u);
    EXPECT_TRUE(m.application.boxes.empty());
    std::vector<std::string> logs;
    // The listing gives "." and ".." as well, so these two alone mean an empty folder.
    m.fileSystem.ListFolder("C:\\Logs\\*.*", [&](const DirEntry& entry) { logs.push_back(entry.name); });
    EXPECT_EQ(logs, (std::vector<std::string>{".", ".."}));
}

TEST_F(UnattendedInstallTest, TooLittleSpaceEndsWithCodeOneAndWritesNothing) {
    // 1 * 512 * 21483 bytes, which is 704 short of the 11000000 that the message asks for.
    m.fileSystem.SetFreeSpace('C', DiskFreeSpace{1, 512, 21483});  // 10999296 bytes
    EXPECT_EQ(Inst(m.services, kSilentInto), 1);
    EXPECT_TRUE(m.application.boxes.empty());
    EXPECT_FALSE(m.fileSystem.FolderExists("C:\\Apps"));
    EXPECT_FALSE(m.registry.KeyExists("HKLM\\Software\\Classes\\oxu_file"));
    EXPECT_EQ(m.shellLinks.SavedCount(), 0u);
    // The question the wizard would put in a box is answered by the silent run itself, and both
    // question and answer go into the log.
    EXPECT_TRUE(Logged("Message: Error: not enough disk space: I need at least 11000000 Bytes free disk space. "
                       "Cancel installation? Answered: Yes"));
    EXPECT_EQ(LogLines().back(), "Result: 1 (too little free space)");
}

// The first file's stream is whole and only the second is damaged, yet the log has no "File:" line
// and no folder is made: the damage is found before the first file is written.
TEST_F(UnattendedInstallTest, DamagedStreamEndsWithCodeThreeBeforeAnythingIsWritten) {
    // Replaces a stream that the fixture put there; the error below names the second file of
    // kTwoFiles.
    m.resources.PutResource("ZLIB", 25002, {0x78, 0x9c, 0xff, 0xff, 0xff});
    EXPECT_EQ(Inst(m.services, kSilentInto), 3);
    EXPECT_TRUE(m.application.boxes.empty());
    EXPECT_FALSE(m.fileSystem.FolderExists("C:\\Apps"));
    EXPECT_FALSE(m.registry.KeyExists("HKLM\\Software\\Classes\\oxu_file"));
    EXPECT_EQ(LogLines(), (std::vector<std::string>{
                              "Start: unattended install into C:\\Apps\\OXU Game",
                              "Error: The setup program is damaged (\"oxu_edit.exe\" cannot be unpacked). Download it again.",
                              "Result: 3 (error while unpacking)",
                          }));
}

TEST_F(UnattendedInstallTest, UnpackingErrorEndsWithCodeThreeAndTheError) {
    // The folder exists beforehand and only the one file in it is refused, so the run gets past
    // the folder and fails at its second file.
    m.fileSystem.MakeFolders("C:\\Apps\\OXU Game");
    m.fileSystem.RefuseCreation("C:\\Apps\\OXU Game\\oxu_edit.exe");
    EXPECT_EQ(Inst(m.services, kSilentInto), 3);
    EXPECT_TRUE(m.application.boxes.empty());
    EXPECT_FALSE(m.registry.KeyExists("HKLM\\Software\\Classes\\oxu_file"));
    const auto lines = LogLines();
    ASSERT_GE(lines.size(), 3u);
    // The line for a file is logged before the file is created, so the one that fails is named
    // just above its error.
    EXPECT_EQ(lines[lines.size() - 3], "File: oxu_edit.exe, 4 bytes");
    EXPECT_EQ(lines[lines.size() - 2], "Error: Cannot create file \"C:\\Apps\\OXU Game\\oxu_edit.exe\"");
    EXPECT_EQ(lines.back(), "Result: 3 (error while unpacking)");
}

// Both kinds of bad drive end like an unpacking error. The message repeats the folder as it was
// typed, but names the drive in capitals: "e:\OXU" is reported with "drive E: is not ready".
TEST_F(UnattendedInstallTest, DriveThatIsMissingOrNotReadyIsAFolderThatCannotBeUsed) {
    m.fileSystem.AddDrive('E', drive::kCdRom);
    m.fileSystem.SetMediumPresent('E', false);
    struct Case {
        const char* folder;
        const char* reason;
    };
    for (const Case& c : {Case{"Q:\\OXU", "there is no drive Q:"}, Case{"e:\\OXU", "drive E: is not ready"}}) {
        SCOPED_TRACE(c.folder);
        // Empties the log before each case, as runs append to it and the count of three lines
        // holds for one run only.
        m.fileSystem.PutFile(kLog);
        EXPECT_EQ(Inst(m.services, std::string("/S /LOG=") + kLog + " /D=" + c.folder), 3);
        EXPECT_TRUE(m.application.boxes.empty());
        const auto lines = LogLines();
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[1], std::string("Error: ") + c.folder + " cannot be used: " + c.reason + ".");
        EXPECT_EQ(lines[2], "Result: 3 (error while unpacking)");
    }
}

// The failure that gives the wizard a box gives the silent run a log line and code 4, and no link
// is made after it.
TEST_F(UnattendedInstallTest, RegistryWriteThatFailsEndsWithCodeFour) {
    m.registry.DenyWrites(reg::kLocalMachine);
    EXPECT_EQ(Inst(m.services, kSilentInto), 4);
    EXPECT_TRUE(m.application.boxes.empty());
    EXPECT_FALSE(m.registry.KeyExists("HKLM\\Software\\Classes\\oxu_file"));
    EXPECT_EQ(m.shellLinks.SavedCount(), 0u);
    const auto lines = LogLines();
    ASSERT_GE(lines.size(), 2u);
    // Only a piece of the message is compared; the whole line is printed if it is not found.
    EXPECT_NE(lines[lines.size() - 2].find("f\u00FCr ''"), std::string::npos) << lines[lines.size() - 2];
    EXPECT_EQ(lines.back(), "Result: 4 (error while registering or making links)");
}

TEST_F(UnattendedInstallTest, LinkThatTheWizardWouldPassOverEndsWithCodeFour) {
    // The second of the four links in table order, so a count of 3 below shows that the run goes
    // on to the links after it before it ends with code 4.
    m.fileSystem.RefuseCreation("C:\\Menu\\Programs\\OXU\\OXU Readme.lnk");
    EXPECT_EQ(Inst(m.services, kSilentInto), 4);
    EXPECT_EQ(m.shellLinks.SavedCount(), 3u);
    EXPECT_TRUE(Logged("Link not saved: C:\\Menu\\Programs\\OXU\\OXU Readme.lnk -> C:\\Apps\\OXU Game\\oxu.wri"));
    EXPECT_EQ(LogLines().back(), "Result: 4 (error while registering or making links)");
}

// A deployment tool runs /S as LocalSystem, whose own Start menu no person
// sees; an administrator asks for every user's with /ALLUSERS. The entry's
// command names the folder, so that the uninstaller removes the links there.
TEST_F(UnattendedInstallTest, LinksGoToAllUsersProgramsForLocalSystemOrWhenAsked) {
    m.fileSystem.MakeFolders("C:\\ProgramData\\Menu\\Programs");
    m.knownFolders.allUsersPrograms = "C:\\ProgramData\\Menu\\Programs";
    constexpr const char* kOwn = "C:\\Menu\\Programs\\OXU\\";
    constexpr const char* kAllUsers = "C:\\ProgramData\\Menu\\Programs\\OXU\\";
    struct Case {
        bool localSystem;  // else an administrator
        const char* line;
        const char* linkDir;
    };
    // Only an administrator without /ALLUSERS gets his own menu. For LocalSystem the switch
    // changes nothing.
    for (const Case& c : {Case{false, "/S", kOwn}, Case{false, "/S /ALLUSERS", kAllUsers}, Case{true, "/S", kAllUsers},
                          Case{true, "/S /ALLUSERS", kAllUsers}}) {
        SCOPED_TRACE(std::string(c.localSystem ? "LocalSystem: " : "an administrator: ") + c.line);
        m.account.localSystem = c.localSystem;
        ASSERT_EQ(Inst(m.services, c.line), 0);
        // The list keeps growing over the four runs on this one machine, so the last four entries
        // are those of the current case. The size check keeps end() - 4 inside the list.
        const auto& saved = m.shellLinks.SaveOrder();
        ASSERT_GE(saved.size(), 4u);
        for (auto link = saved.end() - 4; link != saved.end(); ++link)
            EXPECT_EQ(link->rfind(c.linkDir, 0), 0u) << *link;
        EXPECT_EQ(m.registry.GetString(kUninstallKey, "UninstallString"),
                  "\"C:\\Program Files\\OXU\\uninstoxu.exe\" \"C:\\Program Files\\OXU\\\" \"" +
                      std::string(c.linkDir) + "\"");
    }
}

// Links where no person sees them would be an install that nobody can start.
TEST_F(UnattendedInstallTest, AllUsersProgramsThatIsNotKnownEndsWithCodeFourAndNoLinks) {
    // The fixture sets no folder for all users, and LocalSystem needs one. The run does not fall
    // back to the account's own menu, and it stops before the uninstall entry is written.
    m.account.localSystem = true;
    EXPECT_EQ(Inst(m.services, kSilentInto), 4);
    EXPECT_EQ(m.shellLinks.SavedCount(), 0u);
    EXPECT_FALSE(m.registry.KeyExists(kUninstallKey));
    const auto lines = LogLines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_NE(lines[lines.size() - 2].find("all users"), std::string::npos) << lines[lines.size() - 2];
    EXPECT_EQ(lines.back(), "Result: 4 (error while registering or making links)");
}

// A service that meets a fault in the middle of its work.
class RegistryWithAFault : public MemoryRegistry {
public:
    explicit RegistryWithAFault(std::function<void()> fault) : fault_(std::move(fault)) {}
    // Runs the fault on each read of a value, then reports success without filling in the outputs.
    // The fault therefore strikes in the middle of Inst, at the first value it reads.
    long QueryValue(RegKey, const std::string&, std::uint32_t&, std::uint8_t*, std::uint32_t&) override {
        fault_();
        return 0;
    }

private:
    std::function<void()> fault_;
};

// A log whose lines go to the standard error stream, which a death test reads.
class FileSystemLoggingToStderr : public MemoryFileSystem {
    struct Stderr : WritableFile {
        std::size_t Write(const void* data, std::size_t size) override {
            // A failed write returns -1, which would turn into a huge size when made unsigned; it
            // counts as nothing written instead.
            return static_cast<std::size_t>(std::max<ssize_t>(::write(2, data, size), 0));
        }
    };
    // Whatever path /LOG= names, the lines go to the error stream, since a file in this memory
    // would be lost with the child process of the death test.
    std::unique_ptr<WritableFile> OpenForAppend(const std::string&) override { return std::make_unique<Stderr>(); }
};

// Out of memory, the program's last line needs none: it ends as a fault does, with code 3.
TEST_F(UnattendedInstallTest, MemoryRunOutEndsTheSilentRunWithCodeThreeAndItsLine) {
    // Allocations are refused from inside the run, at its first registry read, so that Inst has
    // started normally; the allocation after it is the one that fails.
    RegistryWithAFault registry([] {
        test::RefuseAllocations();
        const auto more = std::make_unique<std::string>(64, 'x');
    });
    FileSystemLoggingToStderr fileSystem;
    fileSystem.AddDrive('C');
    // The members are filled by position, so the order must follow that of Services. The replaced
    // file system stands in two places, and the rest comes from the fixture.
    Services services{registry, fileSystem, fileSystem, m.resources, m.shellLinks, m.application, m.runLock, m.uiLanguage, m.account, m.knownFolders};
    // The statement runs in a child process, so neither the exit nor the refused allocations reach
    // the other tests. The expected text is a regular expression, hence the escaped brackets.
    EXPECT_EXIT(Inst(services, kSilentInto), ::testing::ExitedWithCode(3),
                "Error: out of memory\r\nResult: 3 \\(error while unpacking\\)\r\n");
}

// What the platform does with a fault that no code handles: the exit code
// that the program's fault ending gives it, or none, for the system's report.
std::optional<int> RaiseFault(const char* what) {
    const FaultEnding ending = CurrentFaultEnding();
    return ending ? std::optional<int>(ending(what)) : std::nullopt;
}

// A structured exception that no code handles ends the silent run with exit
// code 3 and its line; the wizard leaves it to Windows, which ends the program
// without its crash report.
TEST_F(UnattendedInstallTest, FaultThatNoCodeHandlesEndsTheSilentRunWithCodeThree) {
    constexpr const char* kFault = "a structured exception 0xC06D007E (a system DLL could not be loaded)";
    // Starts as 0, which neither check below accepts, so a fault that is never raised cannot pass
    // for a result.
    std::optional<int> ending = 0;
    RegistryWithAFault registry([&] { ending = RaiseFault(kFault); });
    Services services{registry,   m.fileSystem,  m.fileSystem, m.resources,
                      m.shellLinks, m.application, m.runLock,    m.uiLanguage, m.account, m.knownFolders};
    // The exit code is not looked at: RaiseFault only asks for the ending and returns, so the run
    // carries on where the real program would have stopped.
    Inst(services, kSilentInto);
    EXPECT_EQ(ending, 3);
    const auto lines = LogLines();
    // Searched for instead of taken from the end, because the run that carries on can log more
    // lines after it. The result must still come directly below the error.
    const auto faultLine = std::find(lines.begin(), lines.end(), std::string("Error: ") + kFault);
    ASSERT_NE(faultLine, lines.end());
    ASSERT_NE(faultLine + 1, lines.end());
    EXPECT_EQ(faultLine[1], "Result: 3 (error while unpacking)");

    // The wizard is shown and left at once without a click. Its run reads the registry too, which
    // raises the fault a second time and replaces the 3 of the silent run.
    m.application.whileRunning = [](ui::Form&) {};
    Inst(services, "/LOG=C:\\Logs\\oxu.log");
    EXPECT_EQ(ending, std::nullopt);
    // Asked once more with no run in progress, when no ending may be left in place.
    EXPECT_EQ(RaiseFault(kFault), std::nullopt) << "the silent run gave the fault back to the system";
}

// Two runs follow a line that was already there: the old line stays first, and each run adds its
// own start line.
TEST_F(UnattendedInstallTest, LogIsAppendedTo) {
    m.fileSystem.PutFile(kLog, {'e', 'a', 'r', 'l', 'i', 'e', 'r', '\r', '\n'});
    ASSERT_EQ(Inst(m.services, kSilentInto), 0);
    ASSERT_EQ(Inst(m.services, kSilentInto), 0);
    const auto lines = LogLines();
    EXPECT_EQ(lines.front(), "earlier");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Start: unattended install into C:\\Apps\\OXU Game"), 2);
}

// Every line here gives code 2, and the box with the usage is shown only if the run is not silent.
// A line that cannot be understood counts as silent if "/S" stands in it at all, even inside
// quotes or after an unclosed one, so that a box never holds up an unattended run.
TEST_F(UnattendedInstallTest, CommandLineNotUnderstoodEndsWithCodeTwo) {
    struct Case {
        const char* line;
        bool usageShown;
    };
    // A log that cannot be opened and /ALLUSERS without /S are refused as well, not only unknown
    // switches and wrong quotes.
    for (const Case& c : {Case{"/X", true}, Case{"/S /X", false}, Case{"/D=C:\\OXU /S", false},
                          Case{"/LOG=Q:\\nowhere\\oxu.log", true}, Case{"/S /LOG=Q:\\nowhere\\oxu.log", false},
                          Case{"/LOG=\"C:\\Logs\\oxu.log /S", false}, Case{"/LOG=\"C:\\Logs\\oxu.log", true},
                          Case{"x\"/S\"", false}, Case{"/D=\"C:\\OXU\"/S", false}, Case{"/ALLUSERS", true}}) {
        SCOPED_TRACE(c.line);
        // The boxes add up over the cases, and the count below is for one case.
        m.application.boxes.clear();
        EXPECT_EQ(Inst(m.services, c.line), 2);
        EXPECT_FALSE(m.fileSystem.FolderExists("C:\\Program Files\\OXU"));
        ASSERT_EQ(m.application.boxes.size(), c.usageShown ? 1u : 0u);
        if (c.usageShown) {
            // The usage is looked for inside the text, which may hold more than that.
            EXPECT_NE(m.application.boxes[0].text.find(texts::English(texts::TextId::kUsage)), std::string::npos);
        }
    }
}

// A log planted as a link, or as a second name of another file, would write
// wherever it points: the run ends before anything is written, the file untouched.
TEST_F(UnattendedInstallTest, ALogThatIsALinkIsRefusedWithCodeThree) {
    const std::vector<std::uint8_t> victim = {'k', 'e', 'p', 't'};
    for (const bool link : {true, false}) {
        SCOPED_TRACE(link ? "a link" : "a file of two names");
        // One property at a time: first a link with a single name, then a plain file with two
        // names, so each is refused on its own account.
        m.fileSystem.PutFile(kLog, victim, link ? kAttrReparsePoint : 0);
        m.fileSystem.SetHardLinks(kLog, link ? 1 : 2);
        // Code 3, unlike the 2 for a log that cannot be opened. The refused log gets no line
        // either, so the exit code is what tells the caller.
        EXPECT_EQ(Inst(m.services, kSilentInto), 3);
        EXPECT_EQ(m.fileSystem.ReadFile(kLog), victim);
        EXPECT_FALSE(m.fileSystem.FolderExists("C:\\Apps"));
        EXPECT_TRUE(m.application.boxes.empty());
    }
}

TEST_F(UnattendedInstallTest, BadLineIsLoggedWhenTheLogWasNamed) {
    // The log is named before the unknown switch, and the error still reaches it. No start line is
    // written, as no install begins.
    EXPECT_EQ(Inst(m.services, "/S /LOG=C:\\Logs\\oxu.log /Q"), 2);
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"Error: Unknown switch: /Q", "Result: 2 (bad command line)"}));
}

TEST_F(UnattendedInstallTest, ALogAppendedToByTwoRunsHoldsAnyNameInUtf8AfterOneByteOrderMark) {
    // Only the parent folder is made here; the run has to create the last one, whose name has
    // other characters outside ASCII.
    m.fileSystem.MakeFolders("C:\\Jeux\\Ωmega");
    EXPECT_EQ(Inst(m.services, "/S /LOG=C:\\Logs\\oxu.log /D=C:\\Jeux\\Ωmega\\游戏 OXU"), 0);
    EXPECT_EQ(Inst(m.services, "/S /LOG=C:\\Logs\\oxu.log /D=C:\\Jeux\\Ωmega\\游戏 OXU"), 0);
    const auto bytes = m.fileSystem.ReadFile(kLog);
    ASSERT_TRUE(bytes);
    const std::string text(bytes->begin(), bytes->end());
    // Without a start position this finds the last mark in the text. Being at 0, it is also the
    // only one: the second run added none.
    EXPECT_EQ(text.rfind(kByteOrderMark), 0u);
    EXPECT_TRUE(Logged("Install folder: C:\\Jeux\\Ωmega\\游戏 OXU\\"));
    EXPECT_EQ(LogLines().back(), "Result: 0 (installed)");
}

// Without /S the folder only fills in the wizard's edit. Button1 then unpacks and Button2
// registers and makes the links, and the log gets the same lines for these steps as in a silent
// run.
TEST_F(UnattendedInstallTest, FolderWithoutSilentOpensTheWizardWithItAndLogsWhatTheWizardDoes) {
    // Must be set before Inst, which calls it while the wizard is running and returns only
    // afterwards. The controls are looked up by name, as the form belongs to Inst.
    m.application.whileRunning = [this](ui::Form& wizard) {
        auto& edit = wizard.Get<ui::Edit>("InstallPathEdit");
        EXPECT_EQ(edit.Text(), "C:\\Apps\\OXU Game");
        m.application.Click(wizard.Get<ui::Button>("Button1"));
        m.application.Click(wizard.Get<ui::Button>("Button2"));
    };
    EXPECT_EQ(Inst(m.services, "/LOG=C:\\Logs\\oxu.log /D=C:\\Apps\\OXU Game"), 0);
    EXPECT_TRUE(m.application.boxes.empty());
    EXPECT_EQ(m.shellLinks.SavedCount(), 4u);
    EXPECT_EQ(LogLines().front(), "Start: wizard");
    EXPECT_TRUE(Logged("Install folder: C:\\Apps\\OXU Game\\"));
    EXPECT_TRUE(Logged("Link: C:\\Menu\\Programs\\OXU\\OXU.lnk -> C:\\Apps\\OXU Game\\oxu.exe"));
    EXPECT_EQ(LogLines().back(), "Result: wizard finished");
}

// The damaged stream stops the wizard at Button1 with one box, whose text is also logged. The exit
// code is still 0, as for a wizard that finished, so the log's last line tells the two apart.
TEST_F(UnattendedInstallTest, WizardLogsTheErrorItReports) {
    m.resources.PutResource("ZLIB", 25001, {0x78, 0x9c, 0xff});
    m.application.whileRunning = [this](ui::Form& wizard) { m.application.Click(wizard.Get<ui::Button>("Button1")); };
    EXPECT_EQ(Inst(m.services, "/LOG=C:\\Logs\\oxu.log"), 0);
    ASSERT_EQ(m.application.boxes.size(), 1u);
    EXPECT_TRUE(Logged("Error: " + m.application.boxes[0].text));
    EXPECT_EQ(LogLines().back(), "Result: wizard closed before the end");
}

}  // namespace
}  // namespace oxu
