#include "app/CommandLine.h"

#include "platform/Text.h"

namespace oxu {

namespace {

using texts::TextId;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// One word up to the next blank outside double quotes; the quotes are dropped.
// A quote that is not closed takes the word to the end of the line.
std::string TakeWord(std::string_view& rest, bool& quoteOpen) {
    std::string word;
    quoteOpen = false;
    std::size_t i = 0;
    for (; i < rest.size() && (quoteOpen || !IsBlank(rest[i])); ++i) {
        if (rest[i] == '"')
            quoteOpen = !quoteOpen;
        else
            word += rest[i];
    }
    rest.remove_prefix(i);
    return word;
}

std::string_view WithoutTrailingBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::string_view WithoutEnclosingQuotes(std::string_view text) {
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') return text.substr(1, text.size() - 2);
    return text;
}

// The install folder: an absolute path with a drive letter. "/" is no part of
// a Windows name, so " /" in it is a switch that came after /D=.
std::optional<TextId> CheckInstallDir(std::string_view folder) {
    if (folder.empty()) return TextId::kDNeedsFolder;
    if (folder.find('"') != std::string_view::npos) return TextId::kDWithoutQuotes;
    for (std::size_t slash = folder.find('/'); slash != std::string_view::npos; slash = folder.find('/', slash + 1))
        if (slash > 0 && IsBlank(folder[slash - 1])) return TextId::kDMustBeLast;
    const char drive = AsciiUpper(folder[0]);
    if (folder.size() < 3 || drive < 'A' || drive > 'Z' || folder[1] != ':' || folder[2] != '\\')
        return TextId::kDNeedsFullPath;
    return std::nullopt;
}

}  // namespace

CommandLine ParseCommandLine(std::string_view line) {
    CommandLine result;
    // The first fault is the one reported.
    auto fail = [&result](TextId why, std::string_view argument = {}) {
        if (!result.error) result.error = Failure(why, std::string(argument));
    };
    if (!IsWellFormedUtf8(line)) fail(TextId::kCommandLineNotText);
    bool inFolder = false;
    for (std::string_view rest = line;;) {
        while (!rest.empty() && IsBlank(rest.front())) rest.remove_prefix(1);
        if (rest.empty()) break;
        if (!inFolder && StartsWithIgnoringCase(rest, "/D=")) {
            const std::string_view folder = WithoutEnclosingQuotes(WithoutTrailingBlanks(rest.substr(3)));
            if (const auto why = CheckInstallDir(folder)) fail(*why);
            result.installDir = std::string(folder);
            inFolder = true;
        }
        bool quoteOpen = false;
        const std::string word = TakeWord(rest, quoteOpen);
        if (quoteOpen) {
            fail(TextId::kQuoteNotClosed);
            break;
        }
        if (inFolder) continue;  // the folder runs to the end of the line
        if (SameTextIgnoringCase(word, "/S")) {
            if (result.silent) fail(TextId::kSilentTwice);
            result.silent = true;
        } else if (SameTextIgnoringCase(word, "/ALLUSERS")) {
            if (result.allUsers) fail(TextId::kAllUsersTwice);
            result.allUsers = true;
        } else if (StartsWithIgnoringCase(word, "/LOG=")) {
            if (!result.logFile.empty()) fail(TextId::kLogTwice);
            if (word.size() == 5) fail(TextId::kLogNeedsFile);
            result.logFile = word.substr(5);
        } else if (StartsWithIgnoringCase(word, "/LANG=")) {
            const std::string_view tag = std::string_view(word).substr(6);
            if (result.language) fail(TextId::kLangTwice);
            if (tag.empty()) fail(TextId::kLangNeedsTag);
            else if (const auto language = texts::ParseLanguageTag(tag)) result.language = language;
            else fail(TextId::kUnknownLanguage, tag);
        } else {
            fail(TextId::kUnknownSwitch, word);
        }
    }
    // The wizard puts the links where its user picks them, in that user's
    // Start menu: a switch that it would pass over silently is refused.
    if (result.allUsers && !result.silent)
        fail(TextId::kAllUsersNeedsSilent);
    // The uninstaller's rule too: a refusal asked to be silent must not wait for
    // a person, also where the /S stands in quotes or right after one.
    if (result.error) result.silent = result.silent || HoldsSwitch(line, "/S");
    return result;
}

}  // namespace oxu
