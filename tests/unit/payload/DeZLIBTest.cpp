/*
 * Runs the extraction engine on payloads held in memory and checks the files left on the drive,
 * the progress reports and the failure text. World.Put writes a payload; a test then replaces
 * single strings or streams where it needs to, calls Extract and looks at the results through
 * Read. Tests that extract once per row build a new World for it, so that neither files nor a
 * locked engine carry over. Several expected sizes follow from the 61440-byte chunks in which the
 * engine writes a file.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "platform/memory/MemoryFileSystem.h"
#include "platform/memory/MemoryResources.h"
#include "tests/unit/payload/ExtractionRecorder.h"
#include "tools/Deflate.h"
#include "tools/MemoryPayload.h"

namespace oxu {
namespace {

// The failure's text; empty when the step went well.
std::string FailureOf(const Status& status) { return status.ok() ? std::string() : status.failure().text; }

constexpr const char* kDir = "C:\\Target\\";

// Pseudo-random bytes, the same for the same seed. Deflate finds next to nothing to match in them,
// so a stream is about as long as its content, which the cut-off case below counts on.
std::vector<std::uint8_t> Noise(std::size_t size, std::uint32_t seed = 1) {
    std::vector<std::uint8_t> bytes(size);
    for (auto& b : bytes) {
        seed = seed * 1664525u + 1013904223u;
        b = static_cast<std::uint8_t>(seed >> 24);
    }
    return bytes;
}

// Text that deflate codes with matches: damage to it shows as an inflate error.
std::vector<std::uint8_t> Readme(std::size_t size) {
    std::string text;
    for (std::uint32_t n = 1; text.size() < size; n = n * 1664525u + 1013904223u)
        text += "Entry " + std::to_string(n) + " of the readme.\n";
    return {text.begin(), text.begin() + static_cast<std::ptrdiff_t>(size)};
}

struct File {
    std::string name;
    std::vector<std::uint8_t> content;
};

// A payload in memory, a drive with the target folder, and an engine aimed at it.
struct World {
    MemoryResources resources;
    MemoryFileSystem fileSystem;
    TDeZLIB engine{resources, fileSystem};
    ExtractionRecorder recorder;

    World() {
        fileSystem.AddDrive('C');
        // The engine makes no folders itself, as the name nosuch\x.txt shows further down, so
        // those a test writes to are created here.
        fileSystem.MakeFolders("C:\\Target\\sub");
        engine.SetExtractDir(kDir);
        recorder.Attach(engine);
    }

    void Put(const std::vector<File>& files, ResHandle module = 0) {
        tools::MemoryPayloadSink sink(resources, module);
        // The engine's StartID is 25000 as well, so Extract finds the payload unaided. That string
        // is the header, total;count; file n has the string size;name and its ZLIB stream under
        // 25000 + n.
        tools::PayloadWriter writer(sink, 25000);
        for (const auto& file : files) writer.Add(file.name, file.content);
        writer.Finish();
    }

    std::optional<std::vector<std::uint8_t>> Read(const std::string& name) const {
        // No value means that the file does not exist; an empty vector means that it was created
        // with nothing in it. Tests tell the two apart.
        return fileSystem.ReadFile(kDir + name);
    }
};

class DeZLIBTest : public ::testing::Test, public World {};

const std::vector<File> kThreeFiles = {{"a.exe", Noise(1000, 1)}, {"b.dat", Noise(2000, 2)}, {"c.txt", Noise(3000, 3)}};

TEST_F(DeZLIBTest, NextFileSkipsAndRenames) {
    Put(kThreeFiles);
    fileSystem.PutFile("C:\\Target\\b.dat", {'o', 'l', 'd'});
    // With overwriting off, b.dat would lead to a question. None is asked, since OnNextFile has
    // declined the file before its existence matters.
    engine.SetOverwriteExisting(false);
    std::vector<std::string> asked;
    engine.OnFileExists = [&](TDeZLIB&, const std::string& path, bool&) { asked.push_back(path); };
    engine.OnNextFile = [](TDeZLIB&, std::string& name, bool& extract) {
        if (name == "a.exe") name = "renamed.exe";
        if (name == "b.dat") extract = false;
    };

    EXPECT_EQ(FailureOf(engine.Extract()), "");

    EXPECT_EQ(Read("renamed.exe"), kThreeFiles[0].content);
    EXPECT_FALSE(Read("a.exe"));
    EXPECT_EQ(Read("b.dat"), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
    EXPECT_EQ(Read("c.txt"), kThreeFiles[2].content);
    EXPECT_TRUE(asked.empty());
    // c.txt starts at 3000, that is 1000 + 2000: a declined file still counts in the running
    // total. A file gives one report when begun and one for each chunk, so these small ones give
    // two with equal numbers.
    EXPECT_EQ(recorder.reports, (std::vector<Report>{{"renamed.exe", 0, 1000, 0, 6000},
                                                     {"renamed.exe", 0, 1000, 0, 6000},
                                                     {"c.txt", 0, 3000, 3000, 6000},
                                                     {"c.txt", 0, 3000, 3000, 6000}}));
    EXPECT_EQ(engine.BytesDone(), 6000);
}

TEST(DeZLIB, ExistingFileIsAskedAboutOnlyWhenOverwriteExistingIsFalse) {
    enum class Handler { None, Overwrite, Keep };
    const struct {
        const char* what;
        bool overwriteExisting;
        Handler handler;
        int questions;
        bool replaced;
    } cases[] = {
        {"no handler: overwritten", false, Handler::None, 0, true},
        {"handler answers overwrite", false, Handler::Overwrite, 1, true},
        {"handler keeps the file", false, Handler::Keep, 1, false},
        {"OverwriteExisting: never asked", true, Handler::Keep, 0, true},
    };
    const std::vector<std::uint8_t> old{'o', 'l', 'd'};
    for (const auto& c : cases) {
        World world;
        world.Put(kThreeFiles);
        world.fileSystem.PutFile("C:\\Target\\a.exe", old);
        world.engine.SetOverwriteExisting(c.overwriteExisting);
        int questions = 0;
        // Without a handler the existing file is overwritten with no question; with one, overwrite
        // arrives as true, so a handler that leaves it alone gets the file replaced.
        if (c.handler != Handler::None)
            world.engine.OnFileExists = [&](TDeZLIB&, const std::string& path, bool& overwrite) {
                ++questions;
                EXPECT_EQ(path, "C:\\Target\\a.exe");
                EXPECT_TRUE(overwrite);
                overwrite = c.handler == Handler::Overwrite;
            };

        EXPECT_EQ(FailureOf(world.engine.Extract()), "");

        EXPECT_EQ(questions, c.questions) << c.what;
        EXPECT_EQ(world.Read("a.exe"), c.replaced ? kThreeFiles[0].content : old) << c.what;
        EXPECT_EQ(world.recorder.ReportsFor("a.exe").size(), c.replaced ? 2u : 0u) << c.what;
        // b.dat starts at 1000 in all four rows: the size of a.exe is counted whether it was
        // written or kept.
        EXPECT_EQ(world.recorder.ReportsFor("b.dat").front().totalDone, 1000) << c.what;
        EXPECT_EQ(world.Read("c.txt"), kThreeFiles[2].content) << c.what;
    }
}

TEST_F(DeZLIBTest, EntriesWithoutSemicolonArePassedOver) {
    Put(kThreeFiles);
    resources.PutString(25002, "2000 b.dat");
    resources.PutString(25000, "6000;4");  // the fourth entry is missing altogether

    EXPECT_EQ(FailureOf(engine.Extract()), "");

    EXPECT_EQ(recorder.nextFiles, (std::vector<std::string>{"a.exe", "c.txt"}));
    EXPECT_FALSE(Read("b.dat"));
    EXPECT_EQ(Read("c.txt"), kThreeFiles[2].content);
    // Unlike a declined file, an entry without a semicolon adds nothing: c.txt starts at 1000 and
    // not 3000, and the run ends at 1000 + 3000.
    EXPECT_EQ(recorder.ReportsFor("c.txt").front().totalDone, 1000);
    EXPECT_EQ(engine.BytesDone(), 4000);
    EXPECT_FALSE(engine.Busy());
}

TEST(DeZLIB, HeaderWithoutFilesExtractsNothing) {
    const std::optional<std::string> headers[] = {std::nullopt, "", "6000 3", "6000;0", "6000;-3"};
    for (const auto& header : headers) {
        World world;
        world.Put(kThreeFiles);
        // No text stands for a missing header; the StartID is moved to 24000, where this payload
        // has no string.
        if (header) world.resources.PutString(25000, *header);
        else world.engine.SetStartID(24000);

        EXPECT_EQ(FailureOf(world.engine.Extract()), "");

        const std::string what = header.value_or("(missing)");
        EXPECT_TRUE(world.recorder.nextFiles.empty()) << what;
        EXPECT_TRUE(world.recorder.reports.empty()) << what;
        EXPECT_FALSE(world.Read("a.exe")) << what;
        EXPECT_FALSE(world.engine.Busy()) << what;
    }
}

TEST(DeZLIB, BadNumberFailsQuotingItBeforeAnyFileIsTouched) {
    // Numbers are taken as written, without trimming: a trailing space is refused in the count and
    // in the size alike, and an empty size is quoted as ''.
    const struct {
        int id;
        const char* text;
        const char* quoted;
    } cases[] = {
        {25000, "6000x;3", "'6000x'"},
        {25000, "6000;3 ", "'3 '"},
        {25001, "1000 ;a.exe", "'1000 '"},
        {25001, ";a.exe", "''"},
    };
    for (const auto& c : cases) {
        World world;
        world.Put(kThreeFiles);
        world.resources.PutString(c.id, c.text);
        // Already there, so its old content proves that the failure came before the engine opened
        // the target.
        world.fileSystem.PutFile("C:\\Target\\a.exe", {'o', 'l', 'd'});
        const std::string failure = FailureOf(world.engine.Extract());
        EXPECT_NE(failure.find(std::string(c.quoted) + " is not a valid integer value"), std::string::npos) << failure;
        EXPECT_EQ(world.Read("a.exe"), (std::vector<std::uint8_t>{'o', 'l', 'd'})) << c.text;
    }
}

TEST_F(DeZLIBTest, MissingStreamLeavesAnEmptyFileAndAReadError) {
    // The total is 75110, and c begins after 70000 + 100. Its file is created and its first report
    // sent before the missing stream is noticed, hence the empty file and single report; d is not
    // reached.
    Put({{"a", Noise(70000, 1)}, {"b", Noise(100, 2)}, {"c", Noise(5000, 3)}, {"d", Noise(10, 4)}});
    resources.RemoveResource("ZLIB", 25003);

    EXPECT_EQ(FailureOf(engine.Extract()), "Stream read error");

    EXPECT_EQ(Read("a")->size(), 70000u);
    EXPECT_EQ(Read("b")->size(), 100u);
    EXPECT_EQ(Read("c"), std::vector<std::uint8_t>{});
    EXPECT_FALSE(Read("d"));
    EXPECT_EQ(recorder.ReportsFor("c"), (std::vector<Report>{{"c", 0, 5000, 70100, 75110}}));
    EXPECT_EQ(recorder.reports.back().filename, "c");
    EXPECT_EQ(fileSystem.OpenFileCount(), 0u);

    // The run did not end normally: StartID and ResHandle stay locked until one does.
    EXPECT_TRUE(engine.Busy());
    engine.SetStartID(1);
    engine.SetResHandle(3);
    EXPECT_EQ(engine.StartID(), 25000);
    EXPECT_EQ(engine.GetResHandle(), 0);
    // A header that counts no files is the shortest run that ends normally, and it releases the
    // lock.
    resources.PutString(25000, "0;0");
    EXPECT_EQ(FailureOf(engine.Extract()), "");
    EXPECT_FALSE(engine.Busy());
    engine.SetStartID(1);
    EXPECT_EQ(engine.StartID(), 1);
}

TEST(DeZLIB, DamagedOrMismatchedStreams) {
    using Stream = std::vector<std::uint8_t>;
    const auto noise = Noise(200000);
    // A chunk is written once its bytes are complete: three make 184320, and the remaining 15680
    // are lost if the stream fails while they are read. The cut-off stream holds about 150000
    // bytes, enough for two chunks, 122880. In the final two rows the file is complete before the
    // fault is met, because the engine reads the stream to its end after the last byte it needs.
    const struct {
        const char* what;
        std::vector<std::uint8_t> content;
        std::function<void(Stream&)> damage;
        std::int32_t size;
        std::optional<std::size_t> written;  // left in the file; none: some whole chunks
        const char* message;
    } cases[] = {
        {"corrupt in the middle", Readme(200000), [](Stream& s) { s[s.size() / 2] ^= 0xFF; }, 200000, std::nullopt, "error"},
        {"bad header", noise, [](Stream& s) { s[0] = 0x00; }, 200000, 0, "error"},
        {"ends short of the size", noise, [](Stream&) {}, 200010, 184320, "Stream read error"},
        {"bytes after the end", noise, [](Stream& s) { s.insert(s.end(), 100000, 0x42); }, 200010, 184320, "Stream read error"},
        {"cut off", noise, [](Stream& s) { s.resize(s.size() - 50000); }, 200000, 122880, "Stream read error"},
        {"wants a dictionary", noise, [](Stream& s) { s = {0x78, 0xBB, 0, 0, 0, 1, 0x03, 0x00}; }, 10, 0, "error"},
        {"wrong check value", noise, [](Stream& s) { s.back() ^= 0x01; }, 200000, 184320, "error"},
        {"cut in its check value", noise, [](Stream& s) { s.resize(s.size() - 2); }, 200000, 200000, "error"},
        {"longer than its entry, damaged past it", noise, [](Stream& s) { s[s.size() - 10] ^= 0x01; }, 70000, 70000, "error"},
    };
    for (const auto& c : cases) {
        World world;
        auto stream = tools::CompressLevel9(c.content);
        c.damage(stream);
        world.resources.PutResource("ZLIB", 25001, stream);
        world.resources.PutString(25001, std::to_string(c.size) + ";big.bin");
        world.resources.PutString(25000, std::to_string(c.size) + ";1");
        EXPECT_EQ(FailureOf(world.engine.Extract()), c.message) << c.what;
        const auto file = world.Read("big.bin");
        ASSERT_TRUE(file) << c.what;
        if (c.written) {
            EXPECT_EQ(file->size(), *c.written) << c.what;
            EXPECT_TRUE(std::equal(file->begin(), file->end(), c.content.begin())) << c.what;
        } else {
            EXPECT_EQ(file->size() % 61440, 0u) << c.what;
            EXPECT_LT(file->size(), c.content.size()) << c.what;
        }
        EXPECT_EQ(world.fileSystem.OpenFileCount(), 0u) << c.what;
    }
}

// Every single-byte flip of a stream is either noticed or changes nothing that is written.
TEST(DeZLIB, FlippedByteIsAnErrorOrWritesTheSameBytes) {
    const auto content = Readme(3000);
    const auto sound = tools::CompressLevel9(content);
    for (std::size_t at = 0; at < sound.size(); ++at) {
        for (const std::uint8_t mask : {0x01, 0x10, 0x80}) {
            World world;
            auto stream = sound;
            stream[at] ^= mask;
            world.resources.PutResource("ZLIB", 25001, stream);
            world.resources.PutString(25001, "3000;readme.txt");
            world.resources.PutString(25000, "3000;1");
            const std::string what = "byte " + std::to_string(at) + " of " + std::to_string(sound.size()) +
                                     " ^ " + std::to_string(mask);
            const std::string failure = FailureOf(world.engine.Extract());
            if (failure.empty()) {
                EXPECT_EQ(world.Read("readme.txt"), content) << what;
                // The last four bytes are zlib's Adler-32 of the content. A flip there cannot go
                // unnoticed, so a run that succeeds must have been flipped earlier.
                EXPECT_LT(at, sound.size() - 4) << what << ": the check value is read";
            } else {
                EXPECT_TRUE(failure == "error" || failure == "Stream read error") << what << ": " << failure;
            }
        }
    }
}

TEST_F(DeZLIBTest, StreamLongerThanTheSizeIsCutAtTheSize) {
    // The stream is read to its end over two more slices of input, which report nothing.
    const auto content = Noise(200000);
    Put({{"long.bin", content}});
    resources.PutString(25001, "70000;long.bin");

    EXPECT_EQ(FailureOf(engine.Extract()), "");

    EXPECT_EQ(Read("long.bin"), std::vector<std::uint8_t>(content.begin(), content.begin() + 70000));
    // One report at the start and one for each chunk written, 61440 and 8560 bytes.
    EXPECT_EQ(recorder.reports.size(), 3u);
}

TEST_F(DeZLIBTest, SizeZeroGivesAnEmptyFileAndNegativeSizeAReadError) {
    Put({{"empty", {}}, {"nonempty", Noise(10)}, {"negative", Noise(10)}});
    resources.PutString(25002, "0;nonempty");
    resources.PutString(25003, "-5;negative");

    EXPECT_EQ(FailureOf(engine.Extract()), "Stream read error");

    EXPECT_EQ(Read("empty"), std::vector<std::uint8_t>{});
    EXPECT_EQ(Read("nonempty"), std::vector<std::uint8_t>{});
    EXPECT_EQ(Read("negative"), std::vector<std::uint8_t>{});
    // The header still says 20, from 0 + 10 + 10 bytes, as just the entries were replaced. No
    // chunk is written for size 0, which leaves the opening report alone.
    EXPECT_EQ(recorder.ReportsFor("empty"), (std::vector<Report>{{"empty", 0, 0, 0, 20}}));
    EXPECT_EQ(fileSystem.OpenFileCount(), 0u);
}

TEST(DeZLIB, FileThatCannotBeCreatedNamesItsPath) {
    for (const std::string name : {"locked.exe", "nosuch\\x.txt"}) {
        World world;
        // The file that works comes first, so its content shows that a later failure does not take
        // back what was already extracted.
        world.Put({{"sub\\inside.txt", Noise(10)}, {name, Noise(10)}});
        world.fileSystem.RefuseCreation("C:\\Target\\locked.exe");
        EXPECT_EQ(FailureOf(world.engine.Extract()), "Cannot create file \"C:\\Target\\" + name + "\"");
        EXPECT_EQ(world.Read("sub\\inside.txt"), Noise(10)) << name;
        EXPECT_TRUE(world.recorder.ReportsFor(name).empty()) << name;
    }
}

TEST(DeZLIB, NamesThatLeaveTheTargetFolderAreRefused) {
    // Both kinds of slash count, and the depth is followed through the name: sub\..\..\evil.exe
    // goes one down, one up, then above the target. Names with a drive, a leading slash or a
    // server share are refused outright, c:evil.exe included.
    const char* const names[] = {
        "..\\evil.exe", "sub\\..\\..\\evil.exe", "sub/../../evil.exe", "sub\\..\\..",
        "C:\\evil.exe", "c:evil.exe",  "\\evil.exe", "/evil.exe", "\\\\server\\share\\evil.exe",
    };
    for (const char* name : names) {
        World world;
        world.Put({{name, Noise(10)}});
        EXPECT_EQ(FailureOf(world.engine.Extract()), "Cannot create file \"C:\\Target\\" + std::string(name) + "\"");
        EXPECT_FALSE(world.fileSystem.ReadFile("C:\\evil.exe")) << name;
        EXPECT_FALSE(world.fileSystem.ReadFile("C:\\Target\\evil.exe")) << name;
        EXPECT_TRUE(world.recorder.reports.empty()) << name;
    }
}

TEST_F(DeZLIBTest, ShortWriteIsAWriteError) {
    Put({{"big.bin", Noise(100000)}});
    // The second chunk reaches from 61440 to 100000, so it is cut short after 8560 bytes, and
    // these stay in the file.
    fileSystem.SetWriteLimit(70000);

    EXPECT_EQ(FailureOf(engine.Extract()), "Stream write error");

    EXPECT_EQ(Read("big.bin")->size(), 70000u);
    EXPECT_EQ(fileSystem.OpenFileCount(), 0u);
}

TEST(DeZLIB, SumsThatOverflowFailBeforeTheFileIsBegun) {
    const struct {
        const char* what;
        std::function<void(World&)> arrange;
    } cases[] = {
        {"running total of skipped files",
         [](World& w) {
             // 2147483000 + 1000 is 2147484000, above the 32-bit limit of 2147483647. Declined
             // files need no stream, so no payload is put.
             w.resources.PutString(25001, "2147483000;a");
             w.resources.PutString(25002, "1000;b");
             w.resources.PutString(25000, "0;2");
             w.engine.OnNextFile = [](TDeZLIB&, std::string&, bool& extract) { extract = false; };
         }},
        {"running total in a progress report",
         [](World& w) {
             w.Put({{"skipped", {}}, {"big.bin", Noise(200000)}});
             // Leaves 647 below the limit, less than the 200000 bytes of big.bin.
             w.resources.PutString(25001, "2147483000;skipped");
             w.engine.OnNextFile = [](TDeZLIB&, std::string& name, bool& extract) { extract = name != "skipped"; };
         }},
        {"identifier past the largest integer",
         [](World& w) {
             // The first entry would be at INT_MAX, where there is no string; the step to the
             // second has no valid number.
             w.resources.PutString(INT_MAX - 1, "0;2");
             w.engine.SetStartID(INT_MAX - 1);
         }},
    };
    for (const auto& c : cases) {
        World world;
        c.arrange(world);
        EXPECT_EQ(FailureOf(world.engine.Extract()), "Integer overflow") << c.what;
        EXPECT_EQ(world.fileSystem.OpenFileCount(), 0u) << c.what;
    }
}

TEST_F(DeZLIBTest, StartIDAndResHandleAreLockedWhileExtracting) {
    Put(kThreeFiles, 7);
    engine.SetResHandle(7);
    // Both calls are ignored during the run: the later files still come from 25002 on in module 7.
    // The same SetStartID takes effect after the run.
    engine.OnNextFile = [](TDeZLIB& sender, std::string&, bool&) {
        sender.SetStartID(100);
        sender.SetResHandle(0);
    };

    EXPECT_EQ(FailureOf(engine.Extract()), "");

    EXPECT_EQ(Read("c.txt"), kThreeFiles[2].content);
    EXPECT_EQ(engine.StartID(), 25000);
    EXPECT_EQ(engine.GetResHandle(), 7);
    engine.SetStartID(100);
    EXPECT_EQ(engine.StartID(), 100);
}

TEST(DeZLIB, ExtractDirGetsItsTrailingBackslash) {
    World world;
    // An empty folder stays empty; a backslash added to it would mean the root of the drive.
    const std::pair<const char*, const char*> cases[] = {{"C:\\x", "C:\\x\\"}, {"C:\\x\\", "C:\\x\\"}, {"", ""}};
    for (const auto& [written, stored] : cases) {
        world.engine.SetExtractDir(written);
        EXPECT_EQ(world.engine.ExtractDir(), stored);
    }
    // Empty: relative to the current folder.
    world.Put(kThreeFiles);
    world.fileSystem.SetCurrentDirectory("C:\\Target\\sub");
    EXPECT_EQ(FailureOf(world.engine.Extract()), "");
    EXPECT_EQ(world.fileSystem.ReadFile("C:\\Target\\sub\\c.txt"), kThreeFiles[2].content);
}

}  // namespace
}  // namespace oxu
