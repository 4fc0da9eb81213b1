#include "app/InstallLog.h"

#include "app/ExitCodes.h"

namespace oxu {

namespace {

// By exit code.
constexpr const char* kMeanings[] = {"installed", "too little free space", "bad command line",
                                     "error while unpacking", "error while registering or making links"};

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

}  // namespace

InstallLog::InstallLog(std::unique_ptr<WritableFile> file, bool newFile) : file_(std::move(file)) {
    if (file_ && newFile) file_->Write(kByteOrderMark, sizeof kByteOrderMark - 1);
}

void InstallLog::Line(std::initializer_list<std::string_view> parts) {
    if (!file_) return;
    std::string line;
    for (std::string_view part : parts) line += part;
    for (char& c : line)
        if (c == '\r' || c == '\n') c = ' ';
    line += "\r\n";
    file_->Write(line.data(), line.size());
}

void InstallLog::Failure(std::initializer_list<std::string_view> parts) {
    ++failures_;
    Line(parts);
}

int InstallLog::Result(int code) {
    const char digit[] = {static_cast<char>('0' + code), '\0'};
    Line({"Result: ", digit, " (", kMeanings[code], ")"});
    return code;
}

}  // namespace oxu
