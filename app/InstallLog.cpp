#include "app/InstallLog.h"

#include "app/ExitCodes.h"

namespace oxu {

namespace {

const char* Meaning(int code) {
    switch (code) {
        case exitcode::kInstalled: return "installed";
        case exitcode::kTooLittleSpace: return "too little free space";
        case exitcode::kBadCommandLine: return "bad command line";
        case exitcode::kUnpackError: return "error while unpacking";
        default: return "error while registering or making links";
    }
}

}  // namespace

void InstallLog::Line(const std::string& text) {
    if (!file_) return;
    std::string line = text;
    for (char& c : line)
        if (c == '\r' || c == '\n') c = ' ';
    line += "\r\n";
    file_->Write(line.data(), line.size());
}

void InstallLog::Failure(const std::string& text) {
    ++failures_;
    Line(text);
}

int InstallLog::Result(int code) {
    Line("Result: " + std::to_string(code) + " (" + Meaning(code) + ")");
    return code;
}

}  // namespace oxu
