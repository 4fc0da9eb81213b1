#include "uninstall/CommandLine.h"

#include <initializer_list>
#include <limits>

#include "platform/Text.h"
#include "texts/TextId.h"

namespace oxu::uninstall {

namespace {

constexpr char kHandoverSwitch[] = "/handover:";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

const char* SkipBlanks(const char* p) {
    while (IsBlank(*p)) ++p;
    return p;
}

// The program's path, quoted or not; returns what follows it. An unquoted
// path may hold blanks, as Windows finds C:\Program Files\OXU\uninstoxu.exe
// unquoted too: it runs up to the first quote, where the folders begin.
const char* SkipProgram(const char* p, CommandLineError& error) {
    p = SkipBlanks(p);
    if (*p != '"') {
        while (*p && *p != '"') ++p;
        return p;
    }
    for (++p; *p && *p != '"'; ++p) {}
    if (!*p) error = CommandLineError::kUnterminatedQuote;
    return *p ? p + 1 : p;
}

// A double-quoted text, taken verbatim up to the next double quote.
const char* ReadQuoted(const char* p, PathText& text, CommandLineError& error) {
    if (*p != '"') {
        error = CommandLineError::kNotQuoted;
        return p;
    }
    const char* start = ++p;
    while (*p && *p != '"') ++p;
    if (!*p) {
        error = CommandLineError::kUnterminatedQuote;
        return p;
    }
    text.Append(start, static_cast<std::size_t>(p - start));
    return p + 1;
}

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// "X:\..." or "\\server\share\...": a folder that does not depend on the
// current drive or folder. A device path ("\\?\", "\\.\") is none: Windows
// takes its names unchecked, so that it would spell a folder another way.
bool IsAbsolute(const char* path) {
    if (IsLetter(path[0]) && path[1] == ':' && path[2] == '\\') return true;
    if (path[0] != '\\' || path[1] != '\\' || ((path[2] == '?' || path[2] == '.') && path[3] == '\\')) return false;
    const char* p = path + 2;
    for (int part = 0; part < 2; ++part) {  // the server, then the share
        const char* start = p;
        while (*p && *p != '\\') ++p;
        if (p == start) return false;
        if (*p) ++p;
    }
    return true;
}

// One spelling of each folder, so that every decision compares like with
// like: no wildcards, no "." or ".." parts, no empty part (a doubled "\"), no
// part that ends with a dot or a blank (Windows drops those), and no ":" but
// the drive's (a stream such as "OXU::$INDEX_ALLOCATION" names the folder too).
// `path` is absolute and ends with "\".
bool HasPlainNames(const char* path) {
    const char* part = path + (path[1] == ':' ? 3 : 2);  // after "X:\" or "\\"
    for (const char* p = part; *p; ++p) {
        if (*p == '*' || *p == '?' || *p == '<' || *p == '>' || *p == '|' || *p == '/' || *p == ':') return false;
        if (*p != '\\') continue;
        const auto length = p - part;
        if (length == 0 || p[-1] == '.' || p[-1] == ' ') return false;
        part = p + 1;
    }
    return true;
}

CommandLineError CheckFolder(PathText& folder) {
    if (!IsAbsolute(folder.c_str())) return CommandLineError::kNotAbsolute;
    if (folder.back() != '\\') folder.Append('\\');
    if (folder.cutShort() || !HasPlainNames(folder.c_str())) return CommandLineError::kBadFolderName;
    return CommandLineError::kNone;
}

// Decimal digits; false when there are none, or when they do not fit.
bool ReadDigits(const char*& p, std::uintptr_t& value) {
    constexpr std::uintptr_t kLargest = std::numeric_limits<std::uintptr_t>::max();
    const char* start = p;
    value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        const auto digit = static_cast<std::uintptr_t>(*p - '0');
        if (value > kLargest / 10 || (value == kLargest / 10 && digit > kLargest % 10)) return false;
        value = value * 10 + digit;
    }
    return p != start;
}

// One word up to the next blank or the end.
const char* WordEnd(const char* p) {
    while (*p && !IsBlank(*p)) ++p;
    return p;
}

// "/S", or the hand-over's "/handover:<process>:<pipe>".
const char* ReadSwitch(const char* p, Arguments& arguments, CommandLineError& error) {
    const char* end = WordEnd(p);
    if (end - p == 2 && p[0] == '/' && AsciiUpper(p[1]) == 'S') {
        arguments.silent = true;
        return end;
    }
    if (StartsWithAsciiIgnoringCase(p, kHandoverSwitch)) {
        const char* q = p + sizeof(kHandoverSwitch) - 1;
        Handover& h = arguments.handover;
        if (ReadDigits(q, h.originalProcess) && *q == ':' && ReadDigits(++q, h.verdictPipe) && q == end) {
            arguments.handedOver = true;
            return end;
        }
    }
    error = *p == '/' ? CommandLineError::kUnknownSwitch : CommandLineError::kExtraText;
    return end;
}

CommandLineError Read(const char* commandLine, Arguments& arguments) {
    if (!IsWellFormedUtf8(commandLine)) return CommandLineError::kNotText;
    CommandLineError error = CommandLineError::kNone;
    const char* p = SkipProgram(commandLine, error);
    if (error != CommandLineError::kNone) return error;
    p = SkipBlanks(p);
    if (!*p) return CommandLineError::kNoFolders;
    p = ReadQuoted(p, arguments.installDir, error);
    if (error != CommandLineError::kNone) return error;
    p = SkipBlanks(p);
    if (!*p) return CommandLineError::kOneFolder;
    p = ReadQuoted(p, arguments.linkDir, error);
    if (error != CommandLineError::kNone) return error;
    for (p = SkipBlanks(p); *p && error == CommandLineError::kNone; p = SkipBlanks(p)) p = ReadSwitch(p, arguments, error);
    if (error != CommandLineError::kNone) return error;

    error = CheckFolder(arguments.installDir);
    if (error == CommandLineError::kNone && !arguments.linkDir.empty()) error = CheckFolder(arguments.linkDir);
    return error;
}

}  // namespace

ParsedCommandLine ParseCommandLine(const char* commandLine) {
    ParsedCommandLine parsed;
    parsed.error = Read(commandLine, parsed.arguments);
    // A refusal asked to be silent must not wait for a person either.
    if (parsed.error != CommandLineError::kNone) parsed.arguments.silent = HoldsSwitch(commandLine, "/S");
    return parsed;
}

CommandLineText HandoverCommandLine(const char* copy, const Arguments& arguments, const Handover& handover) {
    CommandLineText line;
    for (const char* text : {copy, arguments.installDir.c_str(), arguments.linkDir.c_str()})
        line.Append('"').Append(text).Append("\" ");
    if (arguments.silent) line.Append("/S ");
    line.Append(kHandoverSwitch);
    line.AppendDecimal(handover.originalProcess).Append(':').AppendDecimal(handover.verdictPipe);
    return line;
}

const char* Describe(CommandLineError error, const texts::UninstallerTexts& texts) {
    using texts::English;
    using texts::TextId;
    switch (error) {
        case CommandLineError::kNone: return "";
        // A double-click on the program: the one that a user meets.
        case CommandLineError::kNoFolders: return texts.Text(TextId::kUninstallNoFolders);
        case CommandLineError::kOneFolder: return English(TextId::kUninstallOneFolder);
        case CommandLineError::kNotQuoted: return English(TextId::kUninstallNotQuoted);
        case CommandLineError::kUnterminatedQuote: return English(TextId::kUninstallOpenQuote);
        case CommandLineError::kNotAbsolute: return English(TextId::kUninstallNotAbsolute);
        case CommandLineError::kBadFolderName: return English(TextId::kUninstallBadFolderName);
        case CommandLineError::kUnknownSwitch: return English(TextId::kUninstallUnknownSwitch);
        case CommandLineError::kExtraText: return English(TextId::kUninstallExtraText);
        case CommandLineError::kNotText: return English(TextId::kCommandLineNotText);
    }
    return "";
}

}  // namespace oxu::uninstall
