// The install step as a person waits for it, from the "Install" click to the
// "MakeLinks" page of the wizard's window, beside the bare extraction of the
// same payload by the same engine without a window and the check of the whole
// payload that the click runs first; and the program's start, from its launch
// to its first window.
//   oxu_bench_install <oxu-setup.exe> [work folder, default C:\oxu-bench-install] [runs, default 5]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/Timing.h"
#include "payload/DeZLIB.h"
#include "payload/PayloadCheck.h"
#include "platform/win32/Win32FileSystem.h"
#include "platform/win32/Win32Resources.h"
#include "tests/e2e/WindowDriver.h"
#include "tests/win/system/ScratchFolder.h"

namespace {

using oxu::bench::WallSeconds;

// Both in seconds; the report turns them into milliseconds.
struct Figures {
    double best = 0;
    double median = 0;
};

// Needs at least one time, which main ensures by raising the run count to 1. The median is the
// element at half the size: index 2 of 5 times, and for 4 times also index 2, the upper of the two
// middle ones.
Figures Sorted(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return Figures{times.front(), times[times.size() / 2]};
}

// For steps that need no target folder. The callable reads the clock itself and returns the
// seconds, so it can keep its own preparation and shutdown out of the figure.
Figures Repeat(int runs, const std::function<double()>& timedRun) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) times.push_back(timedRun());
    return Sorted(times);
}

// Each run starts from an empty target folder, made untimed.
Figures Measure(int runs, const std::string& folder, const std::function<double()>& timedRun) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        oxu::test::RemoveTree(folder);
        ::CreateDirectoryA(folder.c_str(), nullptr);
        times.push_back(timedRun());
    }
    // Clears away what the last run unpacked, since the loop cleans up only before a run.
    oxu::test::RemoveTree(folder);
    return Sorted(times);
}

// Lets a unique_ptr own the module handle, so the early returns of main release it too.
struct ModuleFree {
    void operator()(HMODULE module) const { ::FreeLibrary(module); }
};

// Carries the wanted class into the enumeration callback and the match back out, through its
// single LPARAM.
struct ClassSearch {
    const char* windowClass;
    HWND found;
};

BOOL CALLBACK MatchClass(HWND child, LPARAM param) {
    auto& s = *reinterpret_cast<ClassSearch*>(param);
    char name[64] = {};
    ::GetClassNameA(child, name, sizeof name);
    if (_stricmp(name, s.windowClass) == 0) s.found = child;
    // Returning FALSE ends the enumeration, so the first match is the one kept.
    return s.found == nullptr;
}

// Hidden controls too: the link page's combo box exists before it is shown.
HWND ChildOfClass(HWND top, const char* windowClass) {
    // EnumChildWindows also descends into the children of children, so controls nested in pages
    // and panels are reached. The result is null when no class name matches.
    ClassSearch search{windowClass, nullptr};
    ::EnumChildWindows(top, MatchClass, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: oxu_bench_install <oxu-setup.exe> [work folder] [runs]\n");
        return 2;
    }
    const std::string setup = argv[1];
    const std::string work = argc > 2 ? argv[2] : "C:\\oxu-bench-install";
    // Text that is not a number reads as 0 and is raised to one run, which keeps Sorted from
    // getting an empty list and the file count from being divided by zero.
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;
    const std::string folder = work + "\\";
    ::CreateDirectoryA(work.c_str(), nullptr);

    // Loaded as data, the setup program's resources can be read without running its code. The
    // handle is declared before the engine that reads through it, so it is freed after the engine
    // is gone.
    std::unique_ptr<std::remove_pointer_t<HMODULE>, ModuleFree> payload(
        ::LoadLibraryExA(setup.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
    if (!payload) {
        std::fprintf(stderr, "cannot read the payload of %s\n", setup.c_str());
        return 1;
    }
    oxu::Win32Resources resources;
    oxu::Win32FileSystem fileSystem;
    oxu::TDeZLIB engine(resources, fileSystem);
    engine.SetResHandle(reinterpret_cast<oxu::ResHandle>(payload.get()));
    engine.SetExtractDir(folder);
    int filesSeen = 0;
    bool extractFailed = false;
    // Counts over the runs together and is divided by their number in the report: 5 runs of 12
    // files give 60, printed as 12.
    engine.OnNextFile = [&](oxu::TDeZLIB&, std::string&, bool&) { ++filesSeen; };
    const Figures bare = Measure(runs, folder, [&] {
        const double start = WallSeconds();
        // The flag gathers a failure from whichever run it occurs in, and the operator does not
        // short-circuit, so later runs still extract. The outcome is looked at once the
        // measurements are over.
        extractFailed |= !engine.Extract().ok();
        return WallSeconds() - start;
    });

    bool checkFailed = false;
    const Figures check = Repeat(runs, [&] {
        const double start = WallSeconds();
        checkFailed |= oxu::FindDamage(resources, engine.GetResHandle(), engine.StartID()).has_value();
        return WallSeconds() - start;
    });

    bool timedOut = false;
    // Polled every millisecond: the program is idle once its window is up.
    const Figures firstWindow = Repeat(runs, [&] {
        // The clock starts before the process is created, so loading the program counts as part of
        // its start.
        const double start = WallSeconds();
        oxu::e2e::ProgramUnderTest program(setup);
        HWND window = nullptr;
        while (!(window = oxu::e2e::FindTopWindow(program.ProcessId(), "OXU Installer")) && WallSeconds() - start < 60)
            ::Sleep(1);
        // Taken before the window is told to close, which keeps the shutdown out of the figure.
        const double elapsed = WallSeconds() - start;
        timedOut |= window == nullptr;
        if (window) ::PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
        // Waiting here keeps a closing program from competing with the start of the next run.
        program.WaitForExit();
        return elapsed;
    });

    const Figures windowed = Measure(runs, folder, [&] {
        oxu::e2e::ProgramUnderTest program(setup);
        // The start of the program and the search for its controls happen before the clock is
        // read, so this figure covers the step after the click alone.
        HWND window = program.WaitForWindow("OXU Installer");
        HWND edit = window ? ChildOfClass(window, "Edit") : nullptr;
        HWND linkPage = window ? ChildOfClass(window, "ComboBox") : nullptr;
        auto install = window ? oxu::e2e::FindControl(window, "Button", "Install") : std::nullopt;
        if (!edit || !linkPage || !install) {
            timedOut = true;
            // The zero is a placeholder that reaches no report: the flag set above makes main stop
            // with an error before printing.
            return 0.0;
        }
        ::SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(folder.c_str()));
        // Only the window's visibility is polled: asking the busy program for
        // anything would have it answer inside the unpacking.
        const double start = WallSeconds();
        ::PostMessageA(install->window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        ::PostMessageA(install->window, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
        // IsWindowVisible is true only if the parents are visible as well, so the combo box counts
        // as hidden until its page is shown, whatever its own style says.
        while (!::IsWindowVisible(linkPage)) {
            // Gives up after five minutes, so a wizard stuck on an earlier page ends in an error
            // message instead of an endless poll.
            if (WallSeconds() - start > 300) {
                timedOut = true;
                break;
            }
            ::Sleep(1);
        }
        const double elapsed = WallSeconds() - start;
        ::PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
        program.WaitForExit();
        return elapsed;
    });
    // Checked before the report because a run that timed out has put a meaningless time among the
    // others.
    if (timedOut) {
        std::fprintf(stderr, "the wizard did not show its first window or did not reach its link page\n");
        return 1;
    }
    if (checkFailed || extractFailed) {
        std::fprintf(stderr, "the payload check or the extraction found the payload damaged\n");
        return 1;
    }

    std::printf("Install step under Wine: %d files, %d bytes (wall time over %d runs each)\n", filesSeen / runs,
                engine.TotalSize(), runs);
    std::printf("%-46s %9s %9s\n", "", "best ms", "median ms");
    std::printf("%-46s %9.1f %9.1f\n", "bare extraction, same engine, no window", bare.best * 1e3, bare.median * 1e3);
    std::printf("%-46s %9.1f %9.1f\n", "payload check, same code, no window", check.best * 1e3, check.median * 1e3);
    std::printf("%-46s %9.1f %9.1f\n", "start to the first window", firstWindow.best * 1e3, firstWindow.median * 1e3);
    std::printf("%-46s %9.1f %9.1f\n", "\"Install\" click to the \"MakeLinks\" page", windowed.best * 1e3,
                windowed.median * 1e3);
    // Best is divided by best and median by median: 900 ms against 600 ms prints as 1.50.
    std::printf("%-46s %9.2f %9.2f\n", "ratio window / bare", windowed.best / bare.best, windowed.median / bare.median);
    return 0;
}
