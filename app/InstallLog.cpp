#include "app/InstallLog.h"

#include <charconv>

#include "app/ExitCodes.h"

namespace oxu {

namespace {

struct Meaning {
    int code;
    const char* text;
};
constexpr Meaning kMeanings[] = {
    {exitcode::kInstalled, "installed"},
    {exitcode::kTooLittleSpace, "too little free space"},
    {exitcode::kBadCommandLine, "bad command line"},
    {exitcode::kUnpackError, "error while unpacking"},
    {exitcode::kRegistrationError, "error while registering or making links"},
    {exitcode::kAnotherRun, "another setup or removal is running"},
};

const char* MeaningOf(int code) {
    for (const Meaning& meaning : kMeanings)
        if (meaning.code == code) return meaning.text;
    return "";
}

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

}  // namespace

InstallLog::InstallLog(std::unique_ptr<WritableFile> file, bool newFile) : file_(std::move(file)) {
    if (file_ && newFile) file_->Write(kByteOrderMark, sizeof kByteOrderMark - 1);
}

// Gathered in a buffer of its own, not on the heap: the last line of a run
// that ran out of memory is written too. A longer line goes out in pieces.
void InstallLog::Line(std::initializer_list<std::string_view> parts) {
    if (!file_) return;
    char line[1024];
    std::size_t size = 0;
    const auto put = [&](char c) {
        if (size == sizeof line) {
            file_->Write(line, size);
            size = 0;
        }
        line[size++] = c;
    };
    for (std::string_view part : parts)
        for (char c : part) put(c == '\r' || c == '\n' ? ' ' : c);
    put('\r');
    put('\n');
    file_->Write(line, size);
}

int InstallLog::Result(int code) {
    char number[12];
    const auto end = std::to_chars(number, number + sizeof number, code).ptr;
    Line({"Result: ", std::string_view(number, end - number), " (", MeaningOf(code), ")"});
    return code;
}

}  // namespace oxu
