// TDeZLIB.Extract over an in-memory payload whose manifest strings and
// streams the fuzzer chooses, with handlers that skip, rename and answer.
// Every failure must be one of the engine's exceptions, and no file may be
// left open. The check of the whole payload reads it as the engine does: a
// payload it passes never fails the engine for its manifest or its streams.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <zlib.h>

#include "payload/DeZLIB.h"
#include "payload/Manifest.h"
#include "payload/PayloadCheck.h"
#include "platform/Exceptions.h"
#include "platform/memory/MemoryFileSystem.h"
#include "platform/memory/MemoryResources.h"

namespace {

constexpr int kStartId = 25000;
constexpr int kMostEntries = 64;  // a larger count only walks more missing entries

void Check(bool condition) {
    if (!condition) std::abort();
}

std::vector<std::uint8_t> Compress(const std::vector<std::uint8_t>& data, int level) {
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::vector<std::uint8_t> stream(size);
    Check(compress2(stream.data(), &size, data.data(), static_cast<uLong>(data.size()), level) == Z_OK);
    stream.resize(size);
    return stream;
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

std::vector<std::uint8_t> Stream(FuzzedDataProvider& in, std::int32_t& size) {
    std::vector<std::uint8_t> stream;
    if (in.ConsumeBool()) {
        const auto content = Content(in);
        size = static_cast<std::int32_t>(content.size()) + in.ConsumeIntegralInRange<std::int32_t>(-3, 3);
        stream = Compress(content, in.ConsumeIntegralInRange(0, 9));
        for (int flips = in.ConsumeIntegralInRange(0, 3); flips > 0 && !stream.empty(); --flips)
            stream[in.ConsumeIntegralInRange<std::size_t>(0, stream.size() - 1)] ^= in.ConsumeIntegral<std::uint8_t>();
        if (in.ConsumeBool()) stream.resize(in.ConsumeIntegralInRange<std::size_t>(0, stream.size()));
    } else {
        stream = in.ConsumeBytes<std::uint8_t>(in.ConsumeIntegralInRange(0, 4096));
        size = in.ConsumeIntegralInRange<std::int32_t>(-2, 70000);
    }
    return stream;
}

std::string Name(FuzzedDataProvider& in) {
    static const char* const kNames[] = {"a.exe", "sub\\b.dat", "..\\up", "C:\\abs", "nosuch\\x", "", "a.exe", "x;y"};
    return in.ConsumeBool() ? kNames[in.ConsumeIntegralInRange(0, 7)] : in.ConsumeRandomLengthString(16);
}

bool FewEntries(const std::string& header) {
    const auto fields = oxu::SplitManifestString(header);
    if (!fields) return true;
    try {
        return oxu::StrToInt(fields->rest) <= kMostEntries;
    } catch (const oxu::EConvertError&) {
        return true;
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
    std::string header = in.ConsumeBool() ? in.ConsumeRandomLengthString(24)
                                          : std::to_string(in.ConsumeIntegral<std::int32_t>()) + ";" +
                                                std::to_string(entries);
    if (!FewEntries(header)) header = "0;0";
    resources.PutString(kStartId, header);
    for (int id = kStartId + 1; id <= kStartId + entries; ++id) {
        std::int32_t fileSize = 0;
        const auto stream = Stream(in, fileSize);
        if (in.ConsumeBool()) resources.PutResource("ZLIB", id, stream);
        resources.PutString(id, in.ConsumeBool() ? std::to_string(fileSize) + ";" + Name(in)
                                                 : in.ConsumeRandomLengthString(24));
    }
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

    const bool sound = !oxu::FindDamage(resources, 0, kStartId);
    try {
        engine.Extract();
        Check(!engine.Busy());
    } catch (const oxu::EConvertError&) {
        Check(!sound);
    } catch (const oxu::EReadError&) {
        Check(!sound);
    } catch (const oxu::EWriteError&) {
    } catch (const oxu::EFCreateError&) {
    } catch (const oxu::EDecompressionError& error) {
        Check(!sound);
        Check(std::string(error.what()) == "error");
    } catch (const oxu::EIntOverflow&) {
        Check(!sound);
    }
    Check(engine.StartID() == kStartId);
    Check(fileSystem.OpenFileCount() == 0);
    return 0;
}
