// Every way the programs write a file meets a link or a second hard link
// planted at the name, as another user of the machine could plant one, and
// writes nothing through it.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/win32/Boundary.h"
#include "platform/win32/Win32FileSystem.h"
#include "platform/win32/Win32ShellLinks.h"
#include "system/FileTransaction.h"
#include "tests/win/system/FolderLink.h"
#include "tests/win/system/ScratchFolder.h"

namespace oxu {
namespace {

// Binary mode keeps the bytes as stored. A file that cannot be opened reads as "", so a victim
// that has gone missing fails the comparison too.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Writer {
    const char* what;
    // A plain function pointer, so the rows' lambdas capture nothing and each builds its own file
    // system. Folder and name stay apart because Stage takes the bare name.
    bool (*write)(const std::string& folder, const std::string& name);  // true when it wrote
};

// A null file counts as a refusal, just like a write that does not take its one byte.
bool WriteOne(WritableFile* file) { return file && file->Write("x", 1) == 1; }

const Writer kWriters[] = {
    {"a payload file", [](const std::string& folder, const std::string& name) {
         return WriteOne(Win32FileSystem().CreateFile(folder + "\\" + name).get());
     }},
    {"the log", [](const std::string& folder, const std::string& name) {
         return WriteOne(Win32FileSystem().OpenForAppend(folder + "\\" + name).get());
     }},
    {"a shortcut", [](const std::string& folder, const std::string& name) {
         return Win32ShellLinks().Save({"C:\\oxu.exe", "C:\\", "", ""}, folder + "\\" + name);
     }},
    {"a staged payload file", [](const std::string& folder, const std::string& name) {
         Win32FileSystem fileSystem;
         FileTransaction transaction(fileSystem, Folder(folder), {}, FolderRights::kInherited);
         auto file = transaction.Stage(name);
         // The && chain stops before Commit when staging or writing fails. The comma lets go of
         // the staged file first, so Commit does not run while this row still holds it.
         return file.ok() && WriteOne(file->get()) && (file->reset(), transaction.Commit().ok());
     }},
};

class WriteSafetyWin32 : public ::testing::Test {
protected:
    // Runs after the members below are initialised, so the folder and the path are ready. The
    // temporary stream closes at the semicolon, before any writer starts.
    WriteSafetyWin32() { std::ofstream(victim, std::ios::binary) << "victim"; }
    test::ScratchFolder outside{"C:\\oxu-write-safety-victim"};
    test::ScratchFolder scratch{"C:\\oxu-write-safety-test"};
    // Must stay declared after outside, whose path it is built from.
    const std::string victim = outside.Path() + "\\victim.ini";
};

TEST_F(WriteSafetyWin32, ALinkAtTheNameIsNotWrittenThrough) {
    for (const Writer& writer : kWriters) {
        const std::string name = "planted.lnk";
        test::FolderLink link(scratch.Path() + "\\" + name, victim);
        // The skip leaves the whole test at the first writer, not just this row.
        if (!link.IsLink())
            GTEST_SKIP() << "Wine 8 shows a symbolic link to a file as the file itself, whatever the flags; "
                            "the second hard link below is what it shows";
        EXPECT_FALSE(writer.write(scratch.Path(), name)) << writer.what;
        // Checked besides the result, since a writer could empty the file and still return false.
        EXPECT_EQ(ReadAll(victim), "victim") << writer.what;
    }
}

TEST_F(WriteSafetyWin32, AFileWithASecondNameIsNotWritten) {
    for (const Writer& writer : kWriters) {
        const std::string name = "planted.lnk";
        const std::string path = scratch.Path() + "\\" + name;
        // Fails if the name already exists, hence the delete that ends each round; that removes
        // only this name, and the victim keeps its own. Hard links also need both folders on one
        // volume.
        ASSERT_TRUE(::CreateHardLinkW(win32::Wide(path).c_str(), win32::Wide(victim).c_str(), nullptr));
        EXPECT_FALSE(writer.write(scratch.Path(), name)) << writer.what;
        EXPECT_EQ(ReadAll(victim), "victim") << writer.what;
        ::DeleteFileW(win32::Wide(path).c_str());
    }
}

// The counterpart to the refusals: a writer that always returned false would pass the tests above.
TEST_F(WriteSafetyWin32, APlainFileIsWrittenByEachOfThem) {
    for (const Writer& writer : kWriters) {
        const std::string path = scratch.Path() + "\\plain.lnk";
        std::ofstream(path, std::ios::binary) << "old";
        EXPECT_TRUE(writer.write(scratch.Path(), "plain.lnk")) << writer.what;
        // Only a change is asked for, because the rows leave different contents: a shortcut is not
        // the single "x" that the others write.
        EXPECT_NE(ReadAll(path), "old") << writer.what;
        ::DeleteFileW(win32::Wide(path).c_str());
    }
}

}  // namespace
}  // namespace oxu
