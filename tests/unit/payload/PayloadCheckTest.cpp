// The check before anything is made, against payloads as the builder writes
// them: what it passes, the engine unpacks.
#include <gtest/gtest.h>

#include "payload/DeZLIB.h"
#include "payload/PayloadCheck.h"
#include "platform/memory/MemoryFileSystem.h"
#include "tools/MemoryPayload.h"

namespace oxu {
namespace {

std::string Repeated(const std::string& text, int times) {
    std::string repeated;
    for (int i = 0; i < times; ++i) repeated += text;
    return repeated;
}

// Each file holds the same 100 bytes, so the payloads of these tests differ in their names and in
// what a test changes afterwards.
struct Payload {
    MemoryResources resources;

    explicit Payload(const std::vector<std::string>& names) {
        tools::MemoryPayloadSink sink(resources);
        tools::PayloadWriter writer(sink, 25000);
        for (const auto& name : names) writer.Add(name, std::vector<std::uint8_t>(100, 'x'));
        writer.Finish();
    }
};

TEST(PayloadCheck, NamesThatTheEngineOrWindowsRefuseAreDamage) {
    // Device names are refused in any letter case and with any extension, and the superscript
    // digits count as digits after COM and LPT. The length limit counts UTF-16 units: 128 emoji
    // make 256, one more than the 255 allowed.
    const std::string refused[] = {
        "", ".", "..", "..\\nstOXU.exe", "sub\\..\\..\\up.exe", "C:\\abs.exe", "c:rel.exe", "\\root.exe",
        "\\\\server\\share\\x.exe", "sub\\b.dat", "sub/b.dat", "a<b", "a>b", "a:b", "a\"b", "a|b", "a?b", "a*b",
        "tab\there", "dot.", "blank ", "OXU.exe.", "CON", "con.txt", "Nul.tar.gz", "AUX .log", "prn", "COM0",
        "com1", "LPT9.log", "COM\u00B9.txt", "lpt\u00B3", Repeated("x", 256), Repeated("\U0001F3AE", 128),
    };
    for (const auto& name : refused) {
        Payload payload({"OXU.exe", name, "b.dat"});
        // The answer is the offending name itself, not its sound neighbours. For the empty name
        // that is an empty string, which still differs from the nullopt of a sound payload.
        EXPECT_EQ(FindDamage(payload.resources, 0, 25000), name) << name;
    }
}

TEST(PayloadCheck, TwoEntriesForOneFileAreDamage) {
    // Letter case is ignored beyond ASCII too, in accented Latin and in Cyrillic. The later entry
    // of a pair is the one named, even with another file between the two.
    const std::pair<std::string, std::string> cases[] = {
        {"OXU.exe", "oxu.EXE"},
        {"\u00C9t\u00E9.txt", "\u00E9T\u00C9.TXT"},
        {"\u0434\u043E\u043C", "\u0414\u041E\u041C"},
    };
    for (const auto& [first, second] : cases) {
        Payload payload({first, "b.dat", second});
        EXPECT_EQ(FindDamage(payload.resources, 0, 25000), second) << second;
    }
}

TEST(PayloadCheck, PlainNamesPassAndUnpack) {
    // Near misses of the refused names: a device name must match whole, so CONSOLE, COM10 and a
    // bare LPT pass. Dotless ı and I, or ss and ß, stay different files, although a fuller case
    // folding would join them.
    const std::vector<std::string> names = {
        "CONSOLE.txt", "COM10", "LPT",   "a..b", " lead.txt", "x;y", "\u65E5\u672C.txt", Repeated("x", 255),
        "\u0131.txt",  "I.txt", "ss.txt", "\u00DF.txt",
    };
    Payload payload(names);
    EXPECT_EQ(FindDamage(payload.resources, 0, 25000), std::nullopt);

    MemoryFileSystem fileSystem;
    fileSystem.AddDrive('C');
    fileSystem.MakeFolders("C:\\T");
    TDeZLIB engine(payload.resources, fileSystem);
    engine.SetExtractDir("C:\\T");
    ASSERT_TRUE(engine.Extract().ok());
    for (const auto& name : names) EXPECT_EQ(fileSystem.ReadFile("C:\\T\\" + name)->size(), 100u) << name;
}

TEST(PayloadCheck, WithoutHeaderAndChecksumsThereIsNoPayload) {
    Payload empty({});
    // With the checksums gone and the header empty there is nothing to check, which is no damage.
    // Checksums beside an empty header are damage, reported as an empty string because no file can
    // be named.
    empty.resources.RemoveResource("CRC32", 25000);
    empty.resources.PutString(25000, "");
    EXPECT_EQ(FindDamage(empty.resources, 0, 25000), std::nullopt);

    Payload checksumsOnly({"a.exe"});
    checksumsOnly.resources.PutString(25000, "");
    EXPECT_EQ(FindDamage(checksumsOnly.resources, 0, 25000), "");
}

TEST(PayloadCheck, ChecksumsOfAnyOtherLengthAreDamage) {
    // A change of 4 bytes adds or drops one whole 32-bit checksum, and a change of 1 leaves a
    // partial one.
    for (const int change : {-4, -1, 1, 4}) {
        Payload payload({"a.exe", "b.dat"});
        const auto stored = *payload.resources.LoadResource(0, "CRC32", 25000);
        std::vector<std::uint8_t> bytes(stored.begin(), stored.end());
        bytes.resize(bytes.size() + static_cast<std::size_t>(change));
        payload.resources.PutResource("CRC32", 25000, bytes);
        EXPECT_EQ(FindDamage(payload.resources, 0, 25000), "") << change;
    }
}

}  // namespace
}  // namespace oxu
