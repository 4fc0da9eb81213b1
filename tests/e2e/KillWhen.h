#pragma once
// A program of this Wine prefix killed with SIGKILL at a point of its
// progress, as a crash, Task Manager or a power cut ends it. The watcher
// (tests/e2e/kill-when.sh) runs on the Linux side, where it sees the point
// at once and kills by PID; the runner script names it.
#include <string>
#include <vector>

#include "tests/e2e/WindowDriver.h"

namespace oxu::e2e {

// Where a Windows path lies on the Linux side; empty where Wine cannot tell
// (its folder must exist).
std::string UnixPath(const std::string& windowsPath);

// A condition in the watcher's words: {"exists", path}, {"gone", path},
// {"size", path, at least bytes} or {"contains", file, text}; Linux paths.
using KillCondition = std::vector<std::string>;

class KillWhen {
public:
    // Starts the watcher: once every condition has held in turn, it kills
    // every process whose command line holds the text. False from Started()
    // where the runner names no watcher or Wine does not start it.
    KillWhen(const std::string& commandLineText, const std::vector<KillCondition>& conditions);
    ~KillWhen();
    KillWhen(const KillWhen&) = delete;
    KillWhen& operator=(const KillWhen&) = delete;

    bool Started() const { return started_; }
    // Once the program has ended, killed or not: the PIDs killed, or none
    // when it ended before the point.
    std::vector<int> KilledAfter(const ProgramUnderTest& program);

private:
    std::string resultFile_;  // a Windows path
    bool started_ = false;
};

}  // namespace oxu::e2e
