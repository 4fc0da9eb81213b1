// Extracts the stand-in payload and a 256 MiB synthetic payload into a folder
// on disk through TDeZLIB, beside a bare baseline in the same process: each
// stream inflated whole, straight into a plain write loop. Prints the times,
// their ratio, the peak resident memory of the extraction above the
// program's idle size, and the time of the check of the whole payload that
// the install step runs before it makes anything, over the payload held in
// memory as the program finds it mapped in its own image.
//   oxu-bench-extract [work-folder]   (default: bench-work in the current folder)
#include <fcntl.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <zlib.h>

#include "bench/PosixFileSystem.h"
#include "payload/DeZLIB.h"
#include "payload/Manifest.h"
#include "payload/PayloadCheck.h"
#include "payload/PayloadChecksums.h"
#include "platform/memory/MemoryResources.h"
#include "tools/PayloadFolder.h"
#include "tools/PayloadWriter.h"
#include "tools/StandInProduct.h"

namespace fs = std::filesystem;
using namespace oxu;

namespace {

constexpr int kStartId = 25000;
constexpr int kRounds = 9;

long StatusKiB(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::string(field).size()));
    return -1;
}

// Returns the resident size now, and starts the peak afresh from it.
long ResetPeakKiB() {
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    return StatusKiB("VmRSS:");
}

double Seconds(const std::function<void()>& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BuildStandIn(const std::string& folder) {
    std::ifstream table(OXU_SHIPPED_FILES);
    tools::PayloadFolderSink sink(folder);
    tools::PayloadWriter writer(sink, kStartId);
    for (const auto& file : tools::ReadShippedFiles(table)) writer.Add(file.name, tools::MakeStandIn(file).content);
    writer.Finish();
    sink.WriteResourceScript();
}

// 16 files of 16 MiB: runs of generator noise between runs of text, about half of it compressible.
void BuildSynthetic(const std::string& folder) {
    tools::PayloadFolderSink sink(folder);
    tools::PayloadWriter writer(sink, kStartId);
    std::uint32_t seed = 7;
    std::vector<std::uint8_t> content(16u << 20);
    for (int file = 0; file < 16; ++file) {
        for (std::size_t pos = 0; pos < content.size();) {
            for (std::size_t i = 0; i < 6144 && pos < content.size(); ++i, ++pos) {
                seed = seed * 1664525u + 1013904223u;
                content[pos] = static_cast<std::uint8_t>(seed >> 24);
            }
            for (std::size_t i = 0; i < 10240 && pos < content.size();) {
                seed = seed * 1664525u + 1013904223u;
                const std::string line = "record " + std::to_string(seed % 1000) + " of the synthetic payload\n";
                for (char c : line)
                    if (i < 10240 && pos < content.size()) content[pos++] = static_cast<std::uint8_t>(c), ++i;
            }
        }
        writer.Add("synthetic" + std::to_string(file) + ".bin", content);
    }
    writer.Finish();
    sink.WriteResourceScript();
}

void ExtractWithEngine(const std::string& payload, const std::string& out) {
    tools::PayloadFolderResources resources(payload);
    bench::PosixFileSystem fileSystem;
    TDeZLIB engine(resources, fileSystem);
    engine.SetExtractDir(out);
    if (const Status done = engine.Extract(); !done.ok()) throw std::runtime_error(done.failure().text);
}

void ExtractBare(const std::string& payload, const std::string& out) {
    tools::PayloadFolderResources resources(payload);
    const auto header = SplitManifestString(resources.LoadString(0, kStartId));
    const std::int32_t count = *StrToInt(header->rest);
    std::vector<std::uint8_t> buffer(65536);
    for (int id = kStartId + 1; id <= kStartId + count; ++id) {
        const auto entry = SplitManifestString(resources.LoadString(0, id));
        auto stream = resources.LoadResource(0, "ZLIB", id);
        const auto file = bench::PosixFile::Open(out + "/" + entry->rest, O_TRUNC);
        z_stream zlib{};
        inflateInit(&zlib);
        zlib.next_in = const_cast<Bytef*>(stream->data());
        zlib.avail_in = static_cast<uInt>(stream->size());
        int result = Z_OK;
        while (result == Z_OK) {
            zlib.next_out = buffer.data();
            zlib.avail_out = static_cast<uInt>(buffer.size());
            result = inflate(&zlib, Z_NO_FLUSH);
            file->Write(buffer.data(), buffer.size() - zlib.avail_out);
        }
        inflateEnd(&zlib);
        if (result != Z_STREAM_END) throw std::runtime_error("baseline: bad stream " + std::to_string(id));
    }
}

// The payload's strings and resources copied into memory.
void LoadIntoMemory(const std::string& payload, MemoryResources& memory) {
    tools::PayloadFolderResources folder(payload);
    const auto copy = [&](const char* type, int id) {
        if (const auto bytes = folder.LoadResource(0, type, id))
            memory.PutResource(type, id, std::vector<std::uint8_t>(bytes->begin(), bytes->end()));
    };
    copy(kChecksumType, kStartId);
    const std::int32_t count = Manifest::Read(folder, 0, kStartId)->Count();
    for (int id = kStartId; id <= kStartId + count; ++id) {
        memory.PutString(id, folder.LoadString(0, id));
        if (id > kStartId) copy(kStreamType, id);
    }
}

void CheckPayload(MemoryResources& resources, const std::string& payload) {
    if (FindDamage(resources, 0, kStartId)) throw std::runtime_error("the payload check found " + payload + " damaged");
}

std::uintmax_t LargestStream(const std::string& payload) {
    std::uintmax_t largest = 0;
    for (const auto& entry : fs::directory_iterator(payload + "/resources/ZLIB"))
        largest = std::max(largest, entry.file_size());
    return largest;
}

std::uintmax_t StreamBytes(const std::string& payload) {
    std::uintmax_t total = 0;
    for (const auto& entry : fs::directory_iterator(payload + "/resources/ZLIB")) total += entry.file_size();
    return total;
}

void Measure(const std::string& label, const std::string& work, const std::function<void(const std::string&)>& build) {
    const std::string payload = work + "/" + label + "-payload";
    const std::string engineOut = work + "/" + label + "-out-engine";
    const std::string bareOut = work + "/" + label + "-out-bare";
    if (!fs::exists(payload + "/payload.rc")) {
        std::printf("building the %s payload...\n", label.c_str());
        build(payload);
    }
    fs::create_directories(engineOut);
    fs::create_directories(bareOut);

    double engine = 1e9, bare = 1e9, check = 1e9;
    long peakAboveIdle = 0, idle = 0;
    for (int round = 0; round < kRounds; ++round) {
        // Both start from a trimmed heap (memory handed back costs page faults to take
        // again), and take turns at going first, so that neither inherits the other's writeback.
        auto runEngine = [&] {
            idle = ResetPeakKiB();
            engine = std::min(engine, Seconds([&] { ExtractWithEngine(payload, engineOut); }));
            peakAboveIdle = std::max(peakAboveIdle, StatusKiB("VmHWM:") - idle);
        };
        auto runBare = [&] {
            ResetPeakKiB();
            bare = std::min(bare, Seconds([&] { ExtractBare(payload, bareOut); }));
        };
        if (round % 2 == 0) runEngine(), runBare();
        else runBare(), runEngine();
    }
    // Loaded only now, so that its copy of the payload is not in the extraction's memory figures.
    MemoryResources inMemory;
    LoadIntoMemory(payload, inMemory);
    for (int round = 0; round < kRounds; ++round)
        check = std::min(check, Seconds([&] { CheckPayload(inMemory, payload); }));
    const double largest = static_cast<double>(LargestStream(payload)) / 1048576.0;
    std::printf("%-10s Extract %.3f s   baseline %.3f s   ratio %.3f (target <= 1.10)\n", label.c_str(), engine, bare,
                engine / bare);
    std::printf("%-10s peak resident %.2f MiB above idle %.2f MiB; largest stream %.2f MiB, limit %.2f MiB\n",
                label.c_str(), peakAboveIdle / 1024.0, idle / 1024.0, largest, largest + 1.0);
    std::printf("%-10s payload check %.2f ms over %.2f MiB of streams (checksums compared, nothing inflated; "
                "target <= 5 ms for the stand-in)\n",
                label.c_str(), check * 1e3, static_cast<double>(StreamBytes(payload)) / 1048576.0);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string work = fs::absolute(argc > 1 ? argv[1] : "bench-work").string();
    try {
        Measure("standin", work, BuildStandIn);
        Measure("synthetic", work, BuildSynthetic);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "oxu-bench-extract: %s\n", error.what());
        return 1;
    }
    return 0;
}
