/*
 * Exercises the wizard's install step, from the typed path to the link page, on in-memory
 * services. The tests pin down the order of the step: the drive is taken from the path, free space
 * is queried, the payload is verified, and only then are the folder made and the files unpacked.
 * Where the step stops decides the page the user is left on and whether anything exists on disk.
 * Scripted drives and a paint watcher expose what the services alone do not show. The last group
 * calls the progress handler directly, without unpacking anything.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app/Unit1.h"
#include "platform/memory/MemoryServices.h"
#include "tests/StreamFlip.h"
#include "tests/unit/app/PayloadResources.h"

namespace oxu {
namespace {

// Drives whose free space a test sets, recording the roots asked for.
struct ScriptedDrives : Drives {
    // The default product is 8 * 512 * 1048576 = 4294967296 bytes, well above the 11000000 the
    // step requires, so tests that don't set this value are not asked about space. An empty
    // optional stands for a system that cannot tell.
    std::optional<DiskFreeSpace> space = DiskFreeSpace{8, 512, 1u << 20};
    std::vector<std::optional<std::string>> asked;

    std::optional<DiskFreeSpace> GetDiskFreeSpace(const std::optional<std::string>& root) override {
        // Recorded before answering, and with an empty root kept as an entry, so a test can tell a
        // query without a root from no query at all.
        asked.push_back(root);
        return space;
    }
    std::uint32_t GetLogicalDriveStrings(std::uint32_t, char*) override { return 0; }
    unsigned GetDriveType(const std::string&) override { return drive::kNoRootDir; }
    bool GetVolumeLabel(const std::string&, std::string&) override { return false; }
};

// Notes what the window looked like whenever a control was painted at once.
struct PaintWatcher : ui::ControlPeer {
    std::function<void()> onRepaint;
    int repaints = 0;
    // Left empty so that ordinary state changes are not counted, just the immediate repaints.
    void StateChanged() override {}
    void Repaint() override {
        ++repaints;
        if (onRepaint) onRepaint();
    }
};

const std::vector<PayloadFile> kTwoFiles = {
    {"OXU.exe", std::vector<std::uint8_t>(200000, 'x')},
    {"OXU.wri", {'r', 'e', 'a', 'd'}},
};

class InstallStepTest : public ::testing::Test {
protected:
    InstallStepTest() {
        m.fileSystem.AddDrive('C');
        m.fileSystem.MakeFolders("C:\\Program Files");
        PutPayload(m.resources, kTwoFiles);
        m.application.Run(form.Form());
    }

    // Goes through the edit's user input and the application's click, as a user would, and checks
    // nothing itself. Refusals have to be read from the boxes or the page afterwards.
    void ClickInstall(const std::string& typed) {
        form.InstallPathEdit.TextEditedByUser(typed);
        m.application.Click(form.Button1);
    }

    // The order of these members matters. services refers to drives and m, and form is built from
    // services, so each must be constructed before its user and destroyed after it.
    ScriptedDrives drives;
    MemoryServices m;
    // The services come from m except for the drives, which are replaced so that a test controls
    // the free space independently of the file system.
    Services services{m.registry,    m.fileSystem,  drives,   m.resources,
                      m.shellLinks,  m.application, m.runLock, m.uiLanguage, m.account, m.knownFolders};
    TForm1 form{services};
};

TEST_F(InstallStepTest, UnpacksIntoTheFolderMadeAndShowsTheLinkPage) {
    PaintWatcher notebookPaint;
    bool paintedBeforeUnpacking = false;
    // Runs inside the repaint, which is the one moment to see that the page and the path label
    // were already up to date while the first file did not exist yet. A check after the click
    // would come too late.
    notebookPaint.onRepaint = [&] {
        paintedBeforeUnpacking = form.Notebook.PageIndex() == TForm1::kDecompress &&
                                 form.PathLabel.Caption() == "C:\\program files\\oxu\\" &&
                                 !m.fileSystem.ReadFile("C:\\Program Files\\oxu\\OXU.exe");
    };
    form.Notebook.AttachPeer(&notebookPaint);

    ClickInstall("c:\\program files\\oxu");
    EXPECT_TRUE(m.application.boxes.empty());
    // The drive letter is raised to upper case and a closing backslash is added; the rest keeps
    // the letter case as typed. The reads below use other letter case and still find the files.
    EXPECT_EQ(form.InstallDir, "C:\\program files\\oxu\\");
    EXPECT_EQ(form.PathLabel.Caption(), form.InstallDir);
    EXPECT_EQ(form.DeZLIB.ExtractDir(), form.InstallDir);
    // The page changes twice, to the decompress page and then to the link page, but just the first
    // change is painted at once. A second repaint would also overwrite the flag checked next.
    EXPECT_EQ(notebookPaint.repaints, 1);
    EXPECT_TRUE(paintedBeforeUnpacking);
    EXPECT_EQ(m.fileSystem.ReadFile("C:\\Program Files\\OXU\\OXU.exe"), kTwoFiles[0].bytes);
    EXPECT_EQ(m.fileSystem.ReadFile("C:\\Program Files\\OXU\\OXU.wri"), kTwoFiles[1].bytes);
    EXPECT_EQ(form.FileLabel.Caption(), "Extracting : OXU.wri");
    EXPECT_EQ(form.ProgressBar.Position(), 100);
    EXPECT_EQ(form.ProgressBar1.Position(), 100);
    // Messages are handled once for each payload file, and there are two.
    EXPECT_EQ(m.application.processMessagesCalls, 2);
    EXPECT_EQ(form.Notebook.PageIndex(), TForm1::kMakeLinks);
    // The watcher is a local and dies before the fixture's form, so it must be detached or the
    // notebook would keep a dangling pointer.
    form.Notebook.AttachPeer(nullptr);
}

TEST_F(InstallStepTest, AFolderLongerThanMaxPathIsNamedInFull) {
    std::string deep = "C:\\";
    // Each part is 11 characters long, so the path has 3 + 30 * 11 = 333 characters, beyond the
    // classic Windows limit of 260.
    for (int i = 0; i < 30; ++i) deep += "folder" + std::to_string(1000 + i) + "\\";
    ClickInstall(deep);
    EXPECT_TRUE(m.application.boxes.empty());
    EXPECT_EQ(form.InstallDir, deep);
    EXPECT_EQ(form.PathLabel.Caption(), deep);
    EXPECT_EQ(m.fileSystem.ReadFile(deep + "OXU.wri"), kTwoFiles[1].bytes);
    EXPECT_EQ(form.Notebook.PageIndex(), TForm1::kMakeLinks);
}

TEST_F(InstallStepTest, EmptyPathDoesNothing) {
    ClickInstall("");
    EXPECT_TRUE(drives.asked.empty());
    EXPECT_TRUE(m.application.boxes.empty());
    EXPECT_EQ(form.Notebook.PageIndex(), TForm1::kGetInstallPath);
    // This is the value the form starts with. Other tests compare against it too, to show that a
    // stopped step did not take over the typed path.
    EXPECT_EQ(form.InstallDir, "\\OXU\\");
}

TEST_F(InstallStepTest, DriveNumberFromTheFirstCharacter) {
    struct Case {
        std::string typed;
        std::optional<std::string> root;
    };
    // The first character alone decides the root, whatever follows it. Lower case a to z is raised
    // to upper case, but the byte E4 is passed on unchanged. '@', the character just before 'A',
    // gives no root at all, and characters after 'Z' such as '[' and the backslash are still
    // turned into a root.
    const Case cases[] = {
        {"C:\\OXU", "C:\\"},
        {"c:\\games", "C:\\"},
        {"a:\\", "A:\\"},
        {"@OXU", std::nullopt},
        {"[x", "[:\\"},
        {"\\\\server\\share", "\\:\\"},
        {"\xE4:\\OXU", "\xE4:\\"},
    };
    // With the free space unknown, each case reaches the question and is cancelled with Yes, so
    // the step ends right after the query and no case needs its drive to exist.
    drives.space = std::nullopt;
    for (const Case& c : cases) {
        drives.asked.clear();
        form.InstallPathEdit.TextEditedByUser(c.typed);
        m.application.answers = {mb::kIdYes};
        form.Button1Click();
        ASSERT_EQ(drives.asked.size(), 1u) << c.typed;
        EXPECT_EQ(drives.asked[0], c.root) << c.typed;
    }
}

TEST_F(InstallStepTest, CharacterBelowTheDriveLettersIsARangeError) {
    // These characters all sort below '@'; '?' is the nearest, directly before it. The path that
    // starts with a space shows that the text is not trimmed first, since its second character
    // would be a valid drive letter.
    for (const char* typed : {"1\\OXU", " C:\\OXU", ".\\OXU", "/OXU", "?"}) {
        m.application.boxes.clear();
        ClickInstall(typed);
        ASSERT_EQ(m.application.boxes.size(), 1u) << typed;
        EXPECT_EQ(m.application.boxes[0].text, "Range check error");
        EXPECT_EQ(m.application.boxes[0].caption, "OXU Installer");
        // The error comes up before the free space is queried, so no root was asked for.
        EXPECT_TRUE(drives.asked.empty());
        EXPECT_EQ(form.Notebook.PageIndex(), TForm1::kGetInstallPath);
        EXPECT_EQ(form.InstallPathEdit.Text(), typed);
        EXPECT_EQ(form.InstallDir, "\\OXU\\");
    }
}

TEST(InstallStep, TooLittleSpaceAsksWhetherToCancel) {
    struct Case {
        const char* what;
        std::optional<DiskFreeSpace> space;
        bool asks;
    };
    // The limit is inclusive: 1 * 1000 * 11000 = 11000000 passes and 10999999 does not. The
    // product 8 * 512 * 1048576 is exactly 2 to the power of 32, which 32-bit arithmetic would
    // turn into 0 and so into a false warning. Three factors of 0xFFFFFFFF exceed even 64 bits and
    // must still count as enough. An unknown amount is treated like too little.
    const Case cases[] = {
        {"exactly the threshold", DiskFreeSpace{1, 1000, 11000}, false},
        {"one byte less", DiskFreeSpace{1, 1, 10999999}, true},
        {"far beyond 32 bits", DiskFreeSpace{64, 4096, 0xFFFFFFFFu}, false},
        {"a product that wraps 32 bits to little", DiskFreeSpace{8, 512, 1u << 20}, false},
        {"beyond 64 bits", DiskFreeSpace{0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu}, false},
        {"the system cannot tell", std::nullopt, true},
    };
    for (const Case& c : cases) {
        // Cases that pass really install, so each gets its own services and leaves no folder
        // behind for the next.
        MemoryServices fresh;
        fresh.fileSystem.AddDrive('C');
        ScriptedDrives scripted;
        scripted.space = c.space;
        Services services{fresh.registry, fresh.fileSystem, scripted, fresh.resources, fresh.shellLinks, fresh.application,
                          fresh.runLock, fresh.uiLanguage, fresh.account, fresh.knownFolders};
        TForm1 wizard(services);
        // Queued for every case, but used just where the question appears. Yes means cancel, which
        // keeps the wizard on the path page.
        fresh.application.answers = {mb::kIdYes};
        wizard.InstallPathEdit.TextEditedByUser("C:\\OXU");
        fresh.application.Click(wizard.Button1);
        EXPECT_EQ(fresh.application.boxes.size(), c.asks ? 1u : 0u) << c.what;
        EXPECT_EQ(wizard.Notebook.PageIndex(), c.asks ? TForm1::kGetInstallPath : TForm1::kMakeLinks) << c.what;
    }
}

TEST_F(InstallStepTest, AnswersToTheQuestion) {
    drives.space = DiskFreeSpace{1, 1, 10999999};
    // The answers are used up one per press. The question asks whether to cancel, so No is the
    // answer that goes on; Cancel has the same effect as Yes.
    m.application.answers = {mb::kIdYes, mb::kIdCancel, mb::kIdNo};
    for (int press = 1; press <= 2; ++press) {
        ClickInstall("C:\\Program Files\\OXU\\");
        EXPECT_EQ(form.Notebook.PageIndex(), TForm1::kGetInstallPath);
        // A cancelled press leaves no trace: neither the install folder in the form nor a folder
        // on disk has changed.
        EXPECT_EQ(form.InstallDir, "\\OXU\\");
        EXPECT_FALSE(m.fileSystem.FolderExists("C:\\Program Files\\OXU"));
    }
    ClickInstall("C:\\Program Files\\OXU\\");
    EXPECT_EQ(form.Notebook.PageIndex(), TForm1::kMakeLinks);
    EXPECT_TRUE(m.fileSystem.ReadFile("C:\\Program Files\\OXU\\OXU.wri"));

    ASSERT_EQ(m.application.boxes.size(), 3u);
    for (const auto& box : m.application.boxes) {
        EXPECT_EQ(box.text, "I need at least 11000000 Bytes free disk space.\rCancel installation?");
        EXPECT_EQ(box.caption, "Error: not enough disk space");
        EXPECT_EQ(box.flags, 4u);
    }
}

TEST_F(InstallStepTest, UnpackingErrorLeavesTheDecompressPage) {
    m.fileSystem.MakeFolders("C:\\OXU");
    // Creation is refused for the second file, so the failure shows up during unpacking, when the
    // page has already changed. A refusal found by the earlier check would leave the wizard on the
    // path page.
    m.fileSystem.RefuseCreation("C:\\OXU\\OXU.wri");
    ClickInstall("C:\\OXU\\");
    ASSERT_EQ(m.application.boxes.size(), 1u);
    EXPECT_EQ(m.application.boxes[0].caption, "OXU Installer");
    EXPECT_EQ(form.Notebook.PageIndex(), TForm1::kDecompress);
    // The link folder list is filled after a successful unpacking, so it is still empty here.
    EXPECT_TRUE(form.ComboEdit.Items().empty());
    // The files change as one step: none of them is written.
    EXPECT_FALSE(m.fileSystem.ReadFile("C:\\OXU\\OXU.exe"));
}

TEST_F(InstallStepTest, CloseDuringUnpackingEndsAfterTheStep) {
    // The close request arrives in the middle of unpacking, while the step handles messages. The
    // step must still finish its files and reach the link page, and the application ends without
    // links being saved.
    m.application.duringProcessMessages = [&] { form.Form().Close(); };
    ClickInstall("C:\\OXU\\");
    EXPECT_TRUE(m.application.Terminated());
    EXPECT_EQ(form.Notebook.PageIndex(), TForm1::kMakeLinks);
    EXPECT_TRUE(m.fileSystem.ReadFile("C:\\OXU\\OXU.wri"));
    EXPECT_EQ(m.shellLinks.SavedCount(), 0u);
    EXPECT_TRUE(m.application.boxes.empty());
}

TEST_F(InstallStepTest, PayloadTotalOfZeroDoesNotStopTheUnpacking) {
    // A separate set of services is used because the fixture has already stored a payload with a
    // non-zero total.
    MemoryServices fresh;
    fresh.fileSystem.AddDrive('C');
    // Only empty files add up to a total of 0: any other payload with it is damaged.
    PutPayload(fresh.resources, {{"empty.txt", {}}, {"empty.dat", {}}});
    TForm1 wizard(fresh.services);
    std::vector<int> totalsWhileUnpacking;
    // Samples the total bar each time messages are handled, once per file. With a total of 0 the
    // percentage must come out as 0, not as a division by zero.
    fresh.application.duringProcessMessages = [&] { totalsWhileUnpacking.push_back(wizard.ProgressBar.Position()); };
    wizard.InstallPathEdit.TextEditedByUser("C:\\OXU");
    fresh.application.Click(wizard.Button1);
    EXPECT_TRUE(fresh.application.boxes.empty());
    EXPECT_EQ(totalsWhileUnpacking, (std::vector<int>{0, 0}));
    EXPECT_EQ(wizard.ProgressBar.Position(), 100) << "every byte is written";
    EXPECT_EQ(wizard.Notebook.PageIndex(), TForm1::kMakeLinks);
}

// Returns a copy, so a test can change the bytes freely and put them back as the new resource. The
// resource must exist, because the result of the load is dereferenced unchecked.
std::vector<std::uint8_t> Resource(MemoryResources& r, const char* type, int id) {
    const auto bytes = *r.LoadResource(0, type, id);
    return {bytes.begin(), bytes.end()};
}

TEST(InstallStep, DamagedPayloadIsRefusedBeforeAnythingIsMade) {
    // The sizes add up to 200000 + 5000 + 11 = 205011, so the intact header string 25000 is
    // "205011;3": total and count. Strings 25001 to 25003 hold "size;name" for the files, and the
    // ZLIB resources with the same numbers hold their streams. The cases below change one of these
    // pieces, or two together so that the totals still agree.
    const std::vector<PayloadFile> files = {
        {"OXU.exe", std::vector<std::uint8_t>(200000, 'x')},
        {"midi1.mid", std::vector<std::uint8_t>(5000, 'm')},
        {"UninstOXU.exe", {'u', 'n', 'i', 'n', 's', 't', 'a', 'l', 'l', 'e', 'r'}},
    };
    // A fault in a stream or its checksum is reported under the payload file's name. A fault in
    // the manifest or in the checksum table itself is reported under the setup program's name,
    // since no single file can be blamed.
    const struct {
        const char* what;
        std::function<void(MemoryResources&)> damage;
        std::string named;
    } cases[] = {
        {"first stream, a byte flipped",
         [](MemoryResources& r) {
             auto s = Resource(r, "ZLIB", 25001);
             s[s.size() / 2] ^= 0xFF;
             r.PutResource("ZLIB", 25001, s);
         },
         "OXU.exe"},
        {"last stream, a bit flipped that keeps its deflate data well-formed",
         [](MemoryResources& r) {
             auto s = Resource(r, "ZLIB", 25003);
             const auto flip = test::FlipUnseenWithinItsSize(s, 11);
             // This leaves just the lambda, not the test. The payload would then stay intact and
             // the box count below would fail for this case.
             ASSERT_TRUE(flip);
             s[flip->at] ^= flip->mask;
             r.PutResource("ZLIB", 25003, s);
         },
         "UninstOXU.exe"},
        {"first stream, its check value",
         [](MemoryResources& r) {
             auto s = Resource(r, "ZLIB", 25001);
             // A zlib stream ends with its Adler-32 check value, so changing the last byte leaves
             // the compressed data itself intact.
             s.back() ^= 0x01;
             r.PutResource("ZLIB", 25001, s);
         },
         "OXU.exe"},
        {"a missing stream", [](MemoryResources& r) { r.RemoveResource("ZLIB", 25002); }, "midi1.mid"},
        {"a stream cut short",
         [](MemoryResources& r) {
             auto s = Resource(r, "ZLIB", 25002);
             s.resize(s.size() / 2);
             r.PutResource("ZLIB", 25002, s);
         },
         "midi1.mid"},
        {"a stream's checksum",
         [](MemoryResources& r) {
             auto s = Resource(r, "CRC32", 25000);
             // The table holds four bytes per checksum: the manifest's first, then one per stream
             // in order. Offset 4 * 2 = 8 is therefore the second stream, midi1.mid.
             s[4 * 2] ^= 0x01;
             r.PutResource("CRC32", 25000, s);
         },
         "midi1.mid"},
        {"the manifest's checksum",
         [](MemoryResources& r) {
             auto s = Resource(r, "CRC32", 25000);
             s[0] ^= 0x01;
             r.PutResource("CRC32", 25000, s);
         },
         "oxu-setup.exe"},
        {"no checksums", [](MemoryResources& r) { r.RemoveResource("CRC32", 25000); }, "oxu-setup.exe"},
        {"one checksum too few",
         [](MemoryResources& r) {
             auto s = Resource(r, "CRC32", 25000);
             // Three files need 4 * (1 + 3) = 16 bytes; cutting four leaves the last stream
             // without a checksum.
             s.resize(s.size() - 4);
             r.PutResource("CRC32", 25000, s);
         },
         "oxu-setup.exe"},
        {"a name changed to one of the same length that climbs out of the folder",
         [](MemoryResources& r) { r.PutString(25003, "11;..\\nstOXU.exe"); }, "oxu-setup.exe"},
        {"a stream shorter than its entry", [](MemoryResources& r) { r.PutString(25002, "5001;midi1.mid"); r.PutString(25000, "205012;3"); },
         "oxu-setup.exe"},
        {"an entry size that is no number", [](MemoryResources& r) { r.PutString(25002, "5000x;midi1.mid"); }, "oxu-setup.exe"},
        {"a wrong header total", [](MemoryResources& r) { r.PutString(25000, "205012;3"); }, "oxu-setup.exe"},
        {"a header total that is no number", [](MemoryResources& r) { r.PutString(25000, "2050x1;3"); }, "oxu-setup.exe"},
        {"a header without \";\"", [](MemoryResources& r) { r.PutString(25000, "205011 3"); }, "oxu-setup.exe"},
        {"an entry that lost its \";\"", [](MemoryResources& r) { r.PutString(25002, "5000 midi1.mid"); }, "oxu-setup.exe"},
        {"a count that runs past the largest identifier", [](MemoryResources& r) { r.PutString(25000, "205011;2147483647"); },
         "oxu-setup.exe"},
    };
    for (const auto& c : cases) {
        MemoryServices m;
        m.fileSystem.AddDrive('C');
        m.fileSystem.MakeFolders("C:\\Program Files");
        PutPayload(m.resources, files);
        // Must come after the payload is stored, because it edits or removes those resources.
        c.damage(m.resources);
        TForm1 wizard(m.services);
        m.application.Run(wizard.Form());
        // The path has two levels that do not exist yet. Checking the upper one below shows that
        // no part of it was made.
        wizard.InstallPathEdit.TextEditedByUser("C:\\Program Files\\OXU\\Game");
        m.application.Click(wizard.Button1);

        ASSERT_EQ(m.application.boxes.size(), 1u) << c.what;
        EXPECT_EQ(m.application.boxes[0].text,
                  "The setup program is damaged (\"" + c.named + "\" cannot be unpacked). Download it again.")
            << c.what;
        EXPECT_EQ(m.application.boxes[0].caption, "OXU Installer") << c.what;
        EXPECT_EQ(wizard.Notebook.PageIndex(), TForm1::kGetInstallPath) << c.what;
        EXPECT_EQ(wizard.InstallPathEdit.Text(), "C:\\Program Files\\OXU\\Game") << c.what;
        EXPECT_FALSE(m.fileSystem.FolderExists("C:\\Program Files\\OXU")) << c.what;
        // A refusal must also close whatever it opened.
        EXPECT_EQ(m.fileSystem.OpenFileCount(), 0u) << c.what;
    }
}

// The engine would unpack it, cut at the entry's size; but it is not the payload that was built.
TEST_F(InstallStepTest, AManifestChangedAfterTheBuildIsDamageThoughItWouldUnpack) {
    // OXU.wri shrinks from 4 bytes to 2 and the total from 200004 to 200002, so the entries still
    // agree with the header. The manifest's checksum is what gives the change away.
    m.resources.PutString(25002, "2;OXU.wri");
    m.resources.PutString(25000, "200002;2");
    ClickInstall("C:\\OXU");
    ASSERT_EQ(m.application.boxes.size(), 1u);
    EXPECT_EQ(m.application.boxes[0].text,
              "The setup program is damaged (\"oxu-setup.exe\" cannot be unpacked). Download it again.");
    EXPECT_FALSE(m.fileSystem.FolderExists("C:\\OXU"));
}

TEST_F(InstallStepTest, DamagedPayloadIsFoundAfterTheSpaceQuestion) {
    m.resources.RemoveResource("ZLIB", 25002);
    drives.space = DiskFreeSpace{1, 1, 10999999};
    // The first press is cancelled at the space question, before the payload is read, and shows
    // one box. The second goes on and adds two, the question and the damage message, which makes
    // three.
    m.application.answers = {mb::kIdYes, mb::kIdNo};
    ClickInstall("C:\\OXU");
    ASSERT_EQ(m.application.boxes.size(), 1u) << "cancelled: nothing is read";
    ClickInstall("C:\\OXU");
    ASSERT_EQ(m.application.boxes.size(), 3u);
    EXPECT_EQ(m.application.boxes[2].text, "The setup program is damaged (\"OXU.wri\" cannot be unpacked). Download it again.");
    EXPECT_FALSE(m.fileSystem.FolderExists("C:\\OXU"));
}

class ProgressTest : public ::testing::Test {
protected:
    // Calls the form's progress handler the way the unpacker would, so a test can send sizes and
    // orders that no real payload needs to supply.
    void Report(const std::string& name, std::int32_t fileDone, std::int32_t fileSize, std::int32_t totalDone,
                std::int32_t total) {
        form.DeZLIBDeZLibProgress(form.DeZLIB, name, fileDone, fileSize, totalDone, total);
    }
    MemoryServices m;
    TForm1 form{m.services};
};

TEST_F(ProgressTest, LabelChangesAndMessagesAreHandledOncePerFile) {
    PaintWatcher labelPaint;
    form.FileLabel.AttachPeer(&labelPaint);
    EXPECT_EQ(form.FileLabel.Caption(), "Please wait");

    Report("OXU.exe", 0, 961024, 0, 10473275);
    EXPECT_EQ(form.FileLabel.Caption(), "Extracting : OXU.exe");
    // A repeated name must change nothing but the bars: the label is not painted again and
    // messages are not handled again.
    Report("OXU.exe", 0, 961024, 0, 10473275);
    Report("OXU.exe", 500000, 961024, 500000, 10473275);
    EXPECT_EQ(labelPaint.repaints, 1);
    EXPECT_EQ(m.application.processMessagesCalls, 1);

    Report("OXU_Edit.exe", 0, 323584, 961024, 10473275);
    EXPECT_EQ(form.FileLabel.Caption(), "Extracting : OXU_Edit.exe");
    EXPECT_EQ(labelPaint.repaints, 2);
    EXPECT_EQ(m.application.processMessagesCalls, 2);

    // Differs from the previous name in letter case alone and still counts as a new file.
    Report("oxu_edit.exe", 0, 323584, 961024, 10473275);
    EXPECT_EQ(m.application.processMessagesCalls, 3) << "the comparison is exact";
    form.FileLabel.AttachPeer(nullptr);
}

TEST_F(ProgressTest, LabelShowsTheNameWithoutFolder) {
    // Both a backslash and a drive colon end the folder part. A semicolon does not, although the
    // manifest uses it as a separator.
    for (const auto& [name, shown] : {std::pair{"sub\\x.bin", "Extracting : x.bin"}, std::pair{"C:x.bin", "Extracting : x.bin"},
                                      std::pair{"a;b", "Extracting : a;b"}}) {
        Report(name, 0, 1, 0, 1);
        EXPECT_EQ(form.FileLabel.Caption(), shown);
    }
}

TEST_F(ProgressTest, BarsDropTheFraction) {
    struct Case {
        std::int32_t done;
        std::int32_t whole;
        int percent;
    };
    // Percentages are cut, not rounded: half of 10473275 is 5236637.5, so 5236637 gives 49 and
    // 5236638 gives 50. For 2000000000 the product with 100 no longer fits in 32 bits, yet the
    // result must be 95. A whole of 0 gives 0 whatever was done.
    const Case cases[] = {
        {5236637, 10473275, 49},
        {5236638, 10473275, 50},
        {10473274, 10473275, 99},
        {10473275, 10473275, 100},
        {0, 961024, 0},
        {2000000000, 2100000000, 95},
        {2147483647, 2147483647, 100},
        {0, 0, 0},
        {5, 0, 0},
    };
    for (const Case& c : cases) {
        Report("f", c.done, c.whole, c.done, c.whole);
        EXPECT_EQ(form.ProgressBar.Position(), c.percent) << c.done << "/" << c.whole;
        EXPECT_EQ(form.ProgressBar1.Position(), c.percent) << c.done << "/" << c.whole;
    }
    // The cases above feed both bars the same numbers, so they could not reveal swapped bars. Here
    // the file is at 300 of 1000 and the total at 0: ProgressBar1 follows the file, ProgressBar
    // the total.
    Report("f", 300, 1000, 0, 10473275);
    EXPECT_EQ(form.ProgressBar1.Position(), 30);
    EXPECT_EQ(form.ProgressBar.Position(), 0);
}

}  // namespace
}  // namespace oxu
