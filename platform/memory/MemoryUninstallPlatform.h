#pragma once
// The uninstaller's platform over the in-memory file system and registry,
// with files that can be held open, files and folders that can be made links
// (junctions or symbolic links), folders with other spellings, a user whose
// answers are scripted and whose messages are kept, and a crash at any one
// of its file and registry operations.
#include <set>
#include <string>
#include <vector>

#include "platform/Text.h"
#include "platform/memory/MemoryFileSystem.h"
#include "platform/memory/MemoryRegistry.h"
#include "platform/UninstallPlatform.h"

namespace oxu {

class MemoryUninstallPlatform : public uninstall::Files,
                                public uninstall::Registry,
                                public uninstall::User,
                                public uninstall::Names {
public:
    MemoryUninstallPlatform(MemoryFileSystem& fileSystem, MemoryRegistry& registry)
        : fileSystem_(fileSystem), registry_(registry) {}

    uninstall::Platform Platform() { return {*this, *this, *this, *this}; }

    void HoldOpen(const std::string& path) { heldOpen_.insert(UpperCase(path)); }
    void Release(const std::string& path) { heldOpen_.erase(UpperCase(path)); }
    bool IsHeldOpen(const std::string& path) const;
    // The file or folder at `path` becomes a link: what it holds is its target's.
    void MakeLink(const std::string& path);
    // The folder cannot be opened, as without the rights to.
    void DenyOpening(const std::string& path);
    void DenyKeyRemoval(const std::string& keyPath) { undeletableKeys_.insert(UpperCase(keyPath)); }
    // The key cannot be opened, as without the rights to: it neither exists
    // nor is missing, its values cannot be read and it cannot be removed.
    void DenyKeyAccess(const std::string& keyPath) {
        DenyKeyRemoval(keyPath);
        unopenableKeys_.insert(UpperCase(keyPath));
    }
    void AnswerNo() { answer_ = false; }
    // `spelling` names the folder `folder` too, as an 8.3 short name or a share's path does.
    void AddSpelling(const std::string& spelling, const std::string& folder);

    // The process ends as its operation number `operation` (from 1) begins:
    // that one and every later one change nothing and fail. 0: no crash.
    void CrashAt(std::size_t operation) {
        crashAt_ = operation;
        operations_ = 0;
    }
    // Counts one operation; false once the process has crashed.
    bool Proceeds() { return !crashAt_ || ++operations_ < crashAt_; }
    bool crashed() const { return crashAt_ && operations_ >= crashAt_; }

    const std::vector<std::string>& questions() const { return questions_; }
    const std::vector<std::string>& messages() const { return messages_; }
    bool lastMessageWasProblem() const { return lastProblem_; }

    // uninstall::Files: a held folder is kept by its path.
    bool FileExists(const char* path) override;
    uninstall::Opening OpenFolder(uninstall::Place place, const char* folder) override;
    uninstall::Removal DeleteFile(uninstall::Place place, const char* name) override;
    uninstall::Removal RemoveFolder(uninstall::Place place) override;
    bool IsHeldFolder(uninstall::Place place, const char* folder) override;
    long ReadFile(uninstall::Place place, const char* name, char* buffer, std::size_t capacity) override;
    bool RenameFile(uninstall::Place place, const char* from, const char* to) override;
    bool FindStaged(const char* folder, TransactionName& name) override;

    // uninstall::Registry: "HKLM\..." and "HKCU\..." in the memory registry.
    bool ReadString(uninstall::Hive hive, const char* key, const char* name, uninstall::ValueText& text) override;
    bool KeyExists(uninstall::Hive hive, const char* key) override;
    bool KeyIsMissing(uninstall::Hive hive, const char* key) override;
    bool DeleteKeyTree(uninstall::Hive hive, const char* key) override;

    // uninstall::User
    bool AskYesNo(const char* question) override;
    void Tell(const char* message, bool problem) override;

    // uninstall::Names: by the upper-case table that the memory file system uses.
    bool Same(const char* a, const char* b) override { return SameTextIgnoringCase(a, b); }
    bool StartsWith(const char* text, const char* start) override { return StartsWithIgnoringCase(text, start); }

private:
    // The path in the spelling that the memory file system knows.
    std::string Resolved(const char* path) const;
    bool IsLink(const char* path) const;
    std::size_t CountEntries(const std::string& folder);
    bool DeleteTree(const std::string& path);

    MemoryFileSystem& fileSystem_;
    MemoryRegistry& registry_;
    std::set<std::string> heldOpen_;         // upper-cased paths
    std::set<std::string> links_;            // upper-cased paths
    std::set<std::string> unopenable_;       // upper-cased paths
    std::string held_[2];                    // by Place
    std::set<std::string> undeletableKeys_;  // upper-cased key paths
    std::set<std::string> unopenableKeys_;
    std::vector<std::pair<std::string, std::string>> spellings_;  // upper-cased, each without its closing "\"
    std::size_t crashAt_ = 0;
    std::size_t operations_ = 0;
    bool answer_ = true;
    std::vector<std::string> questions_;
    std::vector<std::string> messages_;
    bool lastProblem_ = false;
};

}  // namespace oxu
