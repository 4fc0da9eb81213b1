/*
 * Turns a Journal into lines of text and back, and puts that text on the disk. The order is fixed:
 * a title, the phase, the made folders, the files, the prior rows and "end". ParseJournal takes
 * the phase and the files from JournalHead::Read, then walks the same text again for the folders
 * and the prior rows. Writer and parser have to change together, since the parser finds its place
 * by that order.
 */
#include "system/TransactionJournal.h"

#include <charconv>

namespace oxu {

namespace {

constexpr const char* kHexDigits = "0123456789abcdef";
// Indexed by the numeric value of the phase, so the words must keep the order of JournalPhase.
constexpr const char* kPhaseWords[] = {"staging", "committing", "undoing", "registering"};
// In the order of PriorState::Kind: FormatPrior indexes it by the kind, and ParsePrior casts the
// position found back to one, so "value" at 2 is kValue.
constexpr std::string_view kPriorWords[] = {"link-folder", "key", "value", "link"};

// Cuts the line off the front of text. Once text is used up it keeps returning an empty line, so a
// caller's loop must stop on one; ParseJournal does, as ParsePrior refuses it.
std::string_view NextLine(std::string_view& text) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    return line;
}

std::string_view NextField(std::string_view& line) {
    const std::size_t end = line.find(' ');
    const std::string_view field = line.substr(0, end);
    line.remove_prefix(end == std::string_view::npos ? line.size() : end + 1);
    return field;
}

// Any bytes, as a field without blanks: "x" and two hex digits for each.
std::string Hex(std::string_view bytes) {
    std::string text = "x";
    // Unsigned, so a byte above 127 cannot become a negative index: 0xE9 gives "e9".
    for (const unsigned char byte : bytes) text += {kHexDigits[byte >> 4], kHexDigits[byte & 15]};
    return text;
}

// The "x" and whole pairs make an odd length, so an even one is refused: "x4f4b" has 5 characters
// and gives "OK". A lone "x" is an empty string, unlike an empty field, which is an error.
std::optional<std::string> FromHex(std::string_view field) {
    if (field.empty() || field.front() != 'x' || field.size() % 2 == 0) return std::nullopt;
    std::string bytes;
    for (std::size_t i = 1; i < field.size(); i += 2) {
        unsigned byte = 0;
        const auto [end, error] = std::from_chars(field.data() + i, field.data() + i + 2, byte, 16);
        // from_chars stops without an error at the first character that is no hex digit, so "4g"
        // would pass as 4 if the end were not checked.
        if (error != std::errc() || end != field.data() + i + 2) return std::nullopt;
        bytes += static_cast<char>(byte);
    }
    return bytes;
}

// Takes the whole field or fails: "12x" stops before its end, and a number too large for the type
// is an error.
template <typename Number>
bool ReadNumber(std::string_view field, Number& number) {
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), number);
    return !field.empty() && error == std::errc() && end == field.data() + field.size();
}

// Eight fields parted by single blanks. Path, name and bytes go through Hex, so blanks and line
// breaks in them cannot split the row. A link folder "C:" with the other members at their defaults
// reads "prior link-folder 0 x433a x 0 0 x".
std::string FormatPrior(const PriorState& row) {
    return "prior " + std::string(kPriorWords[static_cast<int>(row.kind)]) + " " + std::to_string(row.root) + " " +
           Hex(row.path) + " " + Hex(row.name) + " " + (row.existed ? "1 " : "0 ") + std::to_string(row.type) + " " +
           Hex(row.bytes) + "\n";
}

std::optional<PriorState> ParsePrior(std::string_view line) {
    if (NextField(line) != "prior") return std::nullopt;
    PriorState row;
    const std::string_view kind = NextField(line);
    std::size_t word = 0;
    while (word < std::size(kPriorWords) && kPriorWords[word] != kind) ++word;
    if (word == std::size(kPriorWords)) return std::nullopt;
    row.kind = static_cast<PriorState::Kind>(word);
    if (!ReadNumber(NextField(line), row.root)) return std::nullopt;
    // The remaining fields are taken off in the order written before they are checked together, as
    // each NextField moves the line on.
    const auto path = FromHex(NextField(line));
    const auto name = FromHex(NextField(line));
    const std::string_view existed = NextField(line);
    const std::string_view type = NextField(line);
    const auto bytes = FromHex(NextField(line));
    if (!path || !name || !bytes || (existed != "0" && existed != "1") || !ReadNumber(type, row.type) || !line.empty())
        return std::nullopt;
    row.path = *path;
    row.name = *name;
    row.existed = existed == "1";
    row.bytes = *bytes;
    return row;
}

}  // namespace

std::string FormatJournal(const Journal& journal) {
    std::string text = "OXU setup journal 1\n";
    text += std::string("phase ") + kPhaseWords[static_cast<int>(journal.phase)] + "\n";
    for (const Folder& folder : journal.madeFolders) text += "made " + folder.Path() + "\n";
    for (const JournalFile& file : journal.files) text += (file.replaces ? "replaces " : "adds ") + file.name + "\n";
    for (const PriorState& row : journal.prior) text += FormatPrior(row);
    return text + "end\n";
}

// The head as the uninstaller reads it; then the lines only the setup program reads.
std::optional<Journal> ParseJournal(std::string_view text) {
    const auto head = JournalHead::Read(text);
    if (!head) return std::nullopt;
    Journal journal;
    journal.phase = head->phase();
    for (std::size_t i = 0; i < head->files(); ++i)
        journal.files.push_back({std::string(head->file(i).name), head->file(i).replaces});
    // Passes the title and the phase, which the head has already read.
    NextLine(text);
    NextLine(text);
    std::string_view line = NextLine(text);
    for (; line.starts_with("made "); line = NextLine(text)) {
        // "made " alone is 5 characters long: a folder without a path is refused.
        if (line.size() == 5) return std::nullopt;
        journal.madeFolders.emplace_back(line.substr(5));
    }
    // Here line already holds the first file's line, so one step for each file ends just past
    // them: with 2 files, the first step reaches the second file and the second step the first
    // prior row or "end".
    for (std::size_t i = 0; i < head->files(); ++i) line = NextLine(text);
    for (; line != "end"; line = NextLine(text)) {
        auto row = ParsePrior(line);
        if (!row) return std::nullopt;  // also a journal that ends before its last line
        journal.prior.push_back(std::move(*row));
    }
    return journal;
}

// The journal at path stays as it was until the move, and a failed write or move takes the copy
// beside it away again.
Status WriteJournal(FileSystem& fileSystem, const Folder& folder, const Journal& journal, FolderRights rights) {
    const std::string path = folder / kJournalName;
    const std::string beside = folder / kJournalBesideName;
    const std::string text = FormatJournal(journal);
    bool written = false;
    // The handle lives in this block, so the file is closed before the move below.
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
