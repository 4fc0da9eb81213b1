#include "system/TransactionJournal.h"

#include <algorithm>
#include <charconv>
#include <iterator>

namespace oxu {

namespace {

constexpr std::string_view kHeader = "OXU setup journal 1";
constexpr std::string_view kStagedSuffix = ".staged";
constexpr const char* kPhaseWords[] = {"staging", "committing", "undoing"};

std::string_view NextLine(std::string_view& text) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    return line;
}

bool TakePrefix(std::string_view& line, std::string_view prefix) {
    if (!line.starts_with(prefix)) return false;
    line.remove_prefix(prefix.size());
    return true;
}

}  // namespace

bool IsOneName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("\\/:\r\n") == std::string_view::npos;
}

std::string StagedName(std::size_t index) { return "OXU-Setup." + std::to_string(index) + std::string(kStagedSuffix); }

std::string BackupName(std::size_t index) { return "OXU-Setup." + std::to_string(index) + ".backup"; }

bool IsStagedName(std::string_view name) {
    if (!TakePrefix(name, "OXU-Setup.") || !name.ends_with(kStagedSuffix)) return false;
    name.remove_suffix(kStagedSuffix.size());
    std::size_t index = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), index);
    return !name.empty() && error == std::errc() && end == name.data() + name.size();
}

std::string FormatJournal(const Journal& journal) {
    std::string text = std::string(kHeader) + "\n";
    text += std::string("phase ") + kPhaseWords[static_cast<int>(journal.phase)] + "\n";
    for (const Folder& folder : journal.madeFolders) text += "made " + folder.Path() + "\n";
    for (const JournalFile& file : journal.files) text += (file.replaces ? "replaces " : "adds ") + file.name + "\n";
    return text + "end\n";
}

std::optional<Journal> ParseJournal(std::string_view text) {
    if (NextLine(text) != kHeader) return std::nullopt;
    std::string_view line = NextLine(text);
    if (!TakePrefix(line, "phase ")) return std::nullopt;
    Journal journal;
    const auto phase = std::find(std::begin(kPhaseWords), std::end(kPhaseWords), line);
    if (phase == std::end(kPhaseWords)) return std::nullopt;
    journal.phase = static_cast<JournalPhase>(phase - std::begin(kPhaseWords));
    for (line = NextLine(text); line != "end"; line = NextLine(text)) {
        if (TakePrefix(line, "made ") && !line.empty()) {
            journal.madeFolders.emplace_back(line);
        } else if (const bool replaces = TakePrefix(line, "replaces "); (replaces || TakePrefix(line, "adds ")) &&
                                                                         IsOneName(line)) {
            journal.files.push_back({std::string(line), replaces});
        } else {
            return std::nullopt;  // also a journal that ends before its last line
        }
    }
    return journal;
}

Status WriteJournal(FileSystem& fileSystem, const Folder& folder, const Journal& journal, FolderRights rights) {
    const std::string path = folder / kJournalName;
    const std::string beside = path + ".new";
    const std::string text = FormatJournal(journal);
    bool written = false;
    if (auto file = fileSystem.CreateNewFile(beside, 0, rights)) {
        written = file->Write(text.data(), text.size()) == text.size() && file->Flush();
        if (!written) {
            file.reset();
            fileSystem.DeleteFile(beside);
        }
    }
    if (written && fileSystem.MoveReplacing(beside, path)) return {};
    if (written) fileSystem.DeleteFile(beside);
    return Failure(texts::TextId::kCannotWriteFile, path);
}

}  // namespace oxu
