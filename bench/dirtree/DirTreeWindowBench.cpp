// Reading a real folder with many subfolders into the directory tree, with
// and without its native window, beside the bare listing of the same folder.
//   oxu_bench_dirtree_window [largest count, default 100000] [work folder, default C:\oxu-bench]
// The folders are made on the first run and kept for the next ones.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/Timing.h"
#include "bench/dirtree/FolderNames.h"
#include "dirtree/DirectoryListTree.h"
#include "platform/win32/Win32Application.h"
#include "platform/win32/Win32FileSystem.h"
#include "platform/win32/Win32TreeViewPeer.h"

namespace {

using oxu::bench::Best;
using oxu::bench::WallSeconds;

// The filter drops "." and "..", which a listing also returns, so the result can be compared with
// the number of folders asked for. The folder must end in a backslash, because the search pattern
// is appended directly to it.
std::size_t CountSubfolders(oxu::FileSystem& system, const std::string& folder) {
    std::size_t count = 0;
    system.ListFolder(folder + "*.*", [&](const oxu::DirEntry& e) {
        if ((e.attributes & oxu::kAttrDirectory) && e.name != "." && e.name != "..") ++count;
    });
    return count;
}

void MakeSubfolders(oxu::FileSystem& system, const std::string& folder, std::size_t count) {
    system.CreateDirectory(folder.substr(0, folder.size() - 1), oxu::FolderRights::kInherited);
    // A full folder from an earlier run is recognised by its count alone. Otherwise the whole list
    // of names is gone through; FolderNames uses a fixed seed, so a run that stopped half way is
    // completed with the same names rather than mixed with new ones.
    if (CountSubfolders(system, folder) == count) return;
    for (const auto& name : oxu::bench::FolderNames(count))
        system.CreateDirectory(folder + name, oxu::FolderRights::kInherited);
}

}  // namespace

int main(int argc, char** argv) {
    const std::size_t largest = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 100000;
    const std::string work = argc > 2 ? argv[2] : "C:\\oxu-bench";
    HINSTANCE instance = ::GetModuleHandleA(nullptr);
    oxu::Win32Application application(instance);
    oxu::Win32FileSystem system;
    system.CreateDirectory(work, oxu::FolderRights::kInherited);
    HWND host = ::CreateWindowExA(0, "STATIC", "tree", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 600, nullptr,
                                  nullptr, instance, nullptr);
    // The peers take their control ids from this counter by reference, so numbering goes on from
    // 100 across the windows of successive runs.
    int nextId = 100;
    const oxu::win32::PeerContext context{instance, static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)),
                                          oxu::win32::Scale(), [&] { return nextId++; }, nullptr};

    std::printf("Directory tree on a real folder under Wine (wall time, best of 3 runs)\n");
    std::printf("%9s %11s %13s %13s %10s %10s %10s %10s\n", "folders", "listing ms", "no window ms", "window ms",
                "list us/f", "scan us/f", "win. us/f", "win./list");
    // With the default limit the rows are 1000, 10000 and 100000; a limit of 50000 gives the first
    // two. An argument that is not a number reads as 0 and leaves the table with its heading
    // alone.
    for (std::size_t count = 1000; count <= largest; count *= 10) {
        const std::string folder = work + "\\" + std::to_string(count) + "\\";
        MakeSubfolders(system, folder, count);
        const double listing = Best(WallSeconds, 3, [] {}, [&] { CountSubfolders(system, folder); });

        std::unique_ptr<oxu::TDirectoryListTree> tree;
        // Declared after the tree so that it is destroyed first: the peer is built on a reference
        // to that tree.
        std::unique_ptr<oxu::win32::Win32TreeViewPeer> window;
        auto fresh = [&](bool withWindow) {
            // The old window has to go before the tree it was built on is replaced.
            window.reset();
            tree = std::make_unique<oxu::TDirectoryListTree>("t", oxu::ui::Rect{0, 0, 380, 560}, 0, system, system);
            if (withWindow)
                window = std::make_unique<oxu::win32::Win32TreeViewPeer>(*tree, host, context);  // loads the drives
            else
                tree->Loaded();
            // Reads the levels down to the work folder, which gives the folder under test its
            // node. Without that node ScanFolder would return false at once and the timing would
            // cover no listing.
            tree->FindNode(work, true);
        };
        const double bare = Best(WallSeconds, 3, [&] { fresh(false); }, [&] { tree->ScanFolder(folder); });
        const double shown = Best(WallSeconds, 3, [&] { fresh(true); }, [&] { tree->ScanFolder(folder); });
        window.reset();
        const double n = static_cast<double>(count);
        // Times are in seconds: 0.05 s for 1000 folders prints as 50.0 ms and 50.00 us per folder.
        // The last column is a plain ratio to the listing.
        std::printf("%9zu %11.1f %13.1f %13.1f %10.2f %10.2f %10.2f %10.2f\n", count, listing * 1e3, bare * 1e3,
                    shown * 1e3, listing * 1e6 / n, bare * 1e6 / n, shown * 1e6 / n, shown / listing);
    }
    std::printf("target: the scan with the window costs at most 3 times the bare listing\n");
    ::DestroyWindow(host);
    return 0;
}
