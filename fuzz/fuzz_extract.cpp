// TDeZLIB.Extract over an in-memory payload that the payload writer builds
// from names and contents the fuzzer chooses, then damages as the fuzzer
// chooses (streams, strings, checksums), with handlers that skip, rename and
// answer. Every failure must be one of the engine's exceptions, and no file
// may be left open. A payload that the check before the install accepts must
// unpack without error: only a full disk, or a folder that stands where a
// file goes, may stop it.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "payload/DeZLIB.h"
#include "payload/PayloadCheck.h"
#include "platform/memory/MemoryFileSystem.h"
#include "platform/memory/MemoryResources.h"
#include "tools/MemoryPayload.h"

namespace {

constexpr int kStartId = 25000;

void Check(bool condition) {
    if (!condition) std::abort();
}

// Content large enough for several input slices, from a seed rather than from the input.
std::vector<std::uint8_t> Content(FuzzedDataProvider& in) {
    std::vector<std::uint8_t> content(in.ConsumeIntegralInRange<std::size_t>(0, 300000));
    std::uint32_t seed = in.ConsumeIntegral<std::uint32_t>();
    const std::uint8_t runEvery = in.ConsumeIntegralInRange<std::uint8_t>(1, 8);
    for (std::size_t i = 0; i < content.size(); ++i) {
        seed = seed * 1664525u + 1013904223u;
        content[i] = (i / 512) % runEvery == 0 ? static_cast<std::uint8_t>(seed >> 24) : 'x';
    }
    return content;
}

std::string Name(FuzzedDataProvider& in) {
    static const char* const kNames[] = {"a.exe", "sub\\b.dat", "..\\up", "C:\\abs", "nosuch\\x", "",
                                         "A.EXE", "x;y",        "sub",    "T",       "CON.txt",  "a.exe."};
    return in.ConsumeBool() ? kNames[in.ConsumeIntegralInRange(0, 11)] : in.ConsumeRandomLengthString(16);
}

std::vector<std::uint8_t> Bytes(oxu::MemoryResources& resources, const char* type, int id) {
    const auto bytes = resources.LoadResource(0, type, id);
    return bytes ? std::vector<std::uint8_t>(bytes->begin(), bytes->end()) : std::vector<std::uint8_t>();
}

void Damage(FuzzedDataProvider& in, oxu::MemoryResources& resources, int entries) {
    const int id = kStartId + in.ConsumeIntegralInRange(0, entries + 1);
    switch (in.ConsumeIntegralInRange(0, 4)) {
        case 0:
            resources.PutString(id, in.ConsumeRandomLengthString(24));
            break;
        case 1:
            resources.RemoveResource(in.ConsumeBool() ? "ZLIB" : "CRC32", id);
            break;
        default: {
            const char* type = in.ConsumeBool() ? "ZLIB" : "CRC32";
            auto bytes = Bytes(resources, type, id);
            if (in.ConsumeBool() && !bytes.empty())
                bytes[in.ConsumeIntegralInRange<std::size_t>(0, bytes.size() - 1)] ^= in.ConsumeIntegral<std::uint8_t>();
            else
                bytes.resize(in.ConsumeIntegralInRange<std::size_t>(0, bytes.size() + 8));
            resources.PutResource(type, id, bytes);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    oxu::MemoryResources resources;
    oxu::MemoryFileSystem fileSystem;
    fileSystem.AddDrive('C');
    fileSystem.MakeFolders("C:\\T\\sub");
    fileSystem.PutFile("C:\\T\\a.exe", {'o', 'l', 'd'});

    const int entries = in.ConsumeIntegralInRange(0, 6);
    oxu::tools::MemoryPayloadSink sink(resources);
    oxu::tools::PayloadWriter writer(sink, kStartId);
    for (int i = 0; i < entries; ++i) writer.Add(Name(in), Content(in));
    writer.Finish();
    for (int damages = in.ConsumeIntegralInRange(0, 3); damages > 0; --damages) Damage(in, resources, entries);
    if (in.ConsumeBool()) fileSystem.SetWriteLimit(in.ConsumeIntegralInRange<std::size_t>(0, 200000));

    oxu::TDeZLIB engine(resources, fileSystem);
    engine.SetExtractDir(in.ConsumeBool() ? "C:\\T" : "");
    engine.SetOverwriteExisting(in.ConsumeBool());
    const std::uint8_t choices = in.ConsumeIntegral<std::uint8_t>();
    engine.OnNextFile = [&](oxu::TDeZLIB& sender, std::string& name, bool& extract) {
        sender.SetStartID(1);
        if (choices & 1) extract = name.size() % 2 == 0;
        if (choices & 2) name += ".renamed";
    };
    engine.OnFileExists = [&](oxu::TDeZLIB&, const std::string&, bool& overwrite) { overwrite = choices & 4; };
    engine.OnDeZLibProgress = [](oxu::TDeZLIB&, const std::string&, std::int32_t fileDone, std::int32_t fileSize,
                                 std::int32_t, std::int32_t) { Check(fileDone == 0 || (fileDone > 0 && fileDone < fileSize)); };

    const bool accepted = !oxu::FindDamage(resources, 0, kStartId);
    const oxu::Status done = engine.Extract();
    const std::string failure = done.ok() ? std::string() : done.failure().text;
    if (done.ok())
        Check(!engine.Busy());
    else if (failure.rfind("Cannot create file", 0) == 0)
        Check(!accepted || fileSystem.FolderExists(engine.ExtractDir() + engine.FileName()));
    else if (failure != "Stream write error")
        Check(!accepted);
    Check(engine.StartID() == kStartId);
    Check(fileSystem.OpenFileCount() == 0);
    return 0;
}
