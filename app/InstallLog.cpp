#include "app/InstallLog.h"

#include "app/ExitCodes.h"

namespace oxu {

namespace {

// By exit code.
constexpr const char* kMeanings[] = {"installed", "too little free space", "bad command line",
                                     "error while unpacking", "error while registering or making links",
                                     "another setup or removal is running"};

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
    const char digit[] = {static_cast<char>('0' + code), '\0'};
    Line({"Result: ", digit, " (", kMeanings[code], ")"});
    return code;
}

}  // namespace oxu
