// Reading a folder with many subfolders into the directory tree, beside the
// bare listing of the same folder: times, time per folder, and the ratio.
//   oxu_bench_dirtree [largest count, default 100000]
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/Timing.h"
#include "bench/dirtree/FolderNames.h"
#include "dirtree/DirectoryListTree.h"
#include "platform/Text.h"

namespace {

using oxu::bench::Best;

// The thread's own CPU time: other work on a shared machine does not count.
double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    // Seconds with a fraction: 2 s and 500,000,000 ns give 2.5.
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// One fixed drive C: whose folder C:\Big holds the generated subfolders, each empty.
class SyntheticDisk : public oxu::FileSystem, public oxu::Drives {
public:
    // The names are made here once, before any clock starts, so their making is in none of the
    // figures.
    explicit SyntheticDisk(std::size_t count) : folders_(oxu::bench::FolderNames(count)) {}

    // Answers by the pattern's text alone: the root holds Big and one plain file, Big holds the
    // generated names, and a longer pattern such as "C:\Big\x\*.*" gets just the two dot entries,
    // which makes that subfolder empty.
    void ListFolder(const std::string& pattern, oxu::FunctionRef<void(const oxu::DirEntry&)> visit) override {
        if (oxu::SameTextIgnoringCase(pattern, "C:\\*.*")) {
            visit({"Big", oxu::kAttrDirectory});
            visit({"pagefile.sys", 0x20});
        } else if (oxu::SameTextIgnoringCase(pattern, "C:\\Big\\*.*")) {
            visit({".", oxu::kAttrDirectory});
            visit({"..", oxu::kAttrDirectory});
            for (const auto& name : folders_) visit({name, oxu::kAttrDirectory});
        } else if (pattern.size() > 3) {
            visit({".", oxu::kAttrDirectory});
            visit({"..", oxu::kAttrDirectory});
        }
    }
    std::uint32_t GetLogicalDriveStrings(std::uint32_t length, char* buffer) override {
        static const char kList[] = "C:\\\0";
        // The list is "C:\" with its null and one more null to end the list, 5 bytes in all. As
        // with the Windows call of this name, a buffer that is missing or too short gets the size
        // needed, 5, and a filled one the length without the last null, 4.
        if (length < sizeof kList || !buffer) return sizeof kList;
        std::memcpy(buffer, kList, sizeof kList);
        return sizeof kList - 1;
    }
    unsigned GetDriveType(const std::string&) override { return oxu::drive::kFixed; }
    bool GetVolumeLabel(const std::string&, std::string& label) override {
        label = "BENCH";
        return true;
    }

    // Nothing on this disk can be opened, made or changed: the calls from here on refuse or give
    // an empty answer, even for names that ListFolder reports. ProbeWriting alone reports no
    // obstacle.
    bool SetCurrentDirectory(const std::string&) override { return false; }
    bool CreateDirectory(const std::string&, oxu::FolderRights) override { return false; }
    bool RemoveDirectory(const std::string&) override { return false; }
    std::string GetCurrentDirectory() override { return {}; }
    bool FileExists(const std::string&) override { return false; }
    bool FolderExists(const std::string&) override { return false; }
    oxu::WriteRefusal ProbeWriting(const std::string&) override { return oxu::WriteRefusal::kNone; }
    std::unique_ptr<oxu::DurableFile> CreateFile(const std::string&) override { return nullptr; }
    std::unique_ptr<oxu::WritableFile> OpenForAppend(const std::string&) override { return nullptr; }
    std::optional<oxu::EntryFacts> Inspect(const std::string&) override { return {}; }
    std::unique_ptr<oxu::DurableFile> CreateNewFile(const std::string&, std::uint32_t, oxu::FolderRights) override {
        return nullptr;
    }
    bool MoveReplacing(const std::string&, const std::string&) override { return false; }
    bool DeleteFile(const std::string&) override { return false; }
    std::optional<std::string> ReadText(const std::string&) override { return {}; }
    std::optional<oxu::DiskFreeSpace> GetDiskFreeSpace(const std::optional<std::string>&) override { return {}; }

private:
    std::vector<std::string> folders_;
};

// The times are in seconds for the whole folder, each the best of its runs; PerFolderNs divides
// them by the count.
struct Figures {
    std::size_t folders;
    double listing, scan, rescan, expand;
};

// Measures one folder size. The order of the steps matters: the rescan works on the tree that the
// scan leaves behind, and the last check on the one that the expansion leaves.
Figures Measure(std::size_t count) {
    SyntheticDisk disk(count);
    // The largest folders get fewer runs to keep the whole benchmark short.
    const int runs = count >= 100000 ? 5 : 9;
    Figures f{count, 0, 0, 0, 0};

    // The bare listing keeps the folder names, as any reader would.
    std::vector<std::string> names;
    // Emptied outside the clock before each run; otherwise the names of all runs would pile up in
    // the vector.
    f.listing = Best(CpuSeconds, runs, [&] { names = {}; }, [&] {
        disk.ListFolder("C:\\Big\\*.*", [&](const oxu::DirEntry& e) {
            if (e.attributes & oxu::kAttrDirectory) names.push_back(e.name);
        });
    });

    // Declared out here because the preparation and the timed work share it by reference. The disk
    // is declared earlier and so outlives the tree that refers to it.
    std::unique_ptr<oxu::TDirectoryListTree> tree;
    auto fresh = [&] {
        // The old tree is destroyed before the new one is built, and both happen in the untimed
        // preparation.
        tree.reset();
        tree = std::make_unique<oxu::TDirectoryListTree>("t", oxu::ui::Rect{}, 0, disk, disk);
        tree->Loaded();
    };
    // A fresh tree for each run, so that no run finds nodes left by the one before.
    f.scan = Best(CpuSeconds, runs, fresh, [&] { tree->ScanFolder("C:\\Big\\"); });
    // The empty preparation keeps the tree, so each run reads the folder again over nodes that are
    // already there.
    f.rescan = Best(CpuSeconds, runs, [] {}, [&] { tree->ScanFolder("C:\\Big\\"); });
    // Opening the folder: the folder and every subfolder are read.
    f.expand = Best(CpuSeconds, runs, fresh, [&] { tree->Expand(*tree->FindNode("C:\\Big\\", true)); });
    // Stops the program before any figure is printed if the tree lost or doubled a subfolder,
    // since times for a wrong tree would mean nothing.
    if (tree->FindNode("C:\\Big\\", false)->Count() != count) std::abort();
    return f;
}

// 0.05 s over 100000 folders gives 500 ns each.
double PerFolderNs(double seconds, std::size_t folders) { return seconds * 1e9 / static_cast<double>(folders); }

}  // namespace

int main(int argc, char** argv) {
    // Text that is not a number gives 0. Any value below 1000 leaves the loop without a single
    // size, and just the headings are printed.
    const std::size_t largest = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 100000;
    std::vector<Figures> all;
    // Sizes grow tenfold up to the limit: 100000 gives 1000, 10000 and 100000, while 50000 stops
    // after 10000.
    for (std::size_t count = 1000; count <= largest; count *= 10) all.push_back(Measure(count));

    std::printf("Directory tree, in-memory file system, no window (thread CPU time, best of 5 to 9 runs)\n");
    std::printf("%9s %11s %11s %11s %11s %10s %10s %10s %8s\n", "folders", "listing ms", "scan ms", "rescan ms",
                "expand ms", "list ns/f", "scan ns/f", "exp. ns/f", "scan/list");
    for (const Figures& f : all)
        std::printf("%9zu %11.2f %11.2f %11.2f %11.2f %10.0f %10.0f %10.0f %8.1f\n", f.folders, f.listing * 1e3,
                    f.scan * 1e3, f.rescan * 1e3, f.expand * 1e3, PerFolderNs(f.listing, f.folders),
                    PerFolderNs(f.scan, f.folders), PerFolderNs(f.expand, f.folders), f.scan / f.listing);
    // Growth needs two sizes to compare, so a limit below 10000 prints none.
    if (all.size() > 1) {
        const Figures& first = all.front();
        const Figures& last = all.back();
        // Stays near 1 while the time grows in step with the count. A scan of 1 ms for 1000
        // folders and 150 ms for 100000 is 1000 ns against 1500 ns per folder, printed as x1.50.
        const double growth = PerFolderNs(last.scan, last.folders) / PerFolderNs(first.scan, first.folders);
        const double expandGrowth = PerFolderNs(last.expand, last.folders) / PerFolderNs(first.expand, first.folders);
        std::printf("scan time per folder from %zu to %zu folders: x%.2f (target: at most x2)\n", first.folders,
                    last.folders, growth);
        std::printf("expand time per folder from %zu to %zu folders: x%.2f\n", first.folders, last.folders,
                    expandGrowth);
    }
    // The target is only printed: missing it does not change the exit code.
    return 0;
}
