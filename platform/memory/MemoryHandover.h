#pragma once
// The uninstaller's hand-over in memory: the file this process runs from is
// what the test says, and the copy runs in this process, as the test's
// function does; the commands the copies were given are kept.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/UninstallPlatform.h"

namespace oxu {

class MemoryHandover final : public uninstall::HandoverMechanism {
public:
    static constexpr const char* kCopy = "C:\\Temp\\OXU-0123\\uninstoxu.exe";
    static constexpr uninstall::Handover kHandles{12, 34};

    // The copy's run: its exit code, or none when it ends without sending one.
    using Copy = std::function<std::optional<int>(const std::string& commandLine)>;

    MemoryHandover(std::string ownFile, uninstall::RunningOriginal& original)
        : ownFile_(std::move(ownFile)), original_(original) {}

    void RunCopiesWith(Copy copy) { copy_ = std::move(copy); }
    void CannotStartCopies() { startable_ = false; }

    const std::vector<std::string>& copiesStarted() const { return copiesStarted_; }

    uninstall::PathText OwnFile() override { return uninstall::PathText(ownFile_.c_str()); }
    bool MakeCopy(uninstall::PathText& copy, uninstall::Handover& handover) override {
        copy = uninstall::PathText(kCopy);
        handover = kHandles;
        return true;
    }
    uninstall::CopyVerdict RunCopy(const char* commandLine, int& exitCode) override {
        if (!startable_) return uninstall::CopyVerdict::kNotStarted;
        copiesStarted_.emplace_back(commandLine);
        const std::optional<int> verdict = copy_ ? copy_(commandLine) : std::nullopt;
        if (!verdict) return uninstall::CopyVerdict::kLost;
        exitCode = *verdict;
        return uninstall::CopyVerdict::kHeard;
    }
    bool IsGenuine(const uninstall::Handover& handover) override {
        return handover.originalProcess == kHandles.originalProcess && handover.verdictPipe == kHandles.verdictPipe;
    }
    uninstall::RunningOriginal& Original(const uninstall::Handover&) override { return original_; }

private:
    std::string ownFile_;
    uninstall::RunningOriginal& original_;
    Copy copy_;
    bool startable_ = true;
    std::vector<std::string> copiesStarted_;
};

}  // namespace oxu
