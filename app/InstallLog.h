#pragma once
// The administrator's log (/LOG=): one line per step, appended to the file;
// without a file nothing is written. Failures the wizard passes over are
// counted, so that an unattended run does not report them as success.
#include <memory>
#include <string>

#include "platform/FileSystem.h"

namespace oxu {

class InstallLog {
public:
    explicit InstallLog(std::unique_ptr<WritableFile> file) : file_(std::move(file)) {}

    // Line breaks inside the text become blanks: one entry stays one line.
    void Line(const std::string& text);
    void Failure(const std::string& text);
    // The closing line, "Result: 0 (installed)"; returns the code.
    int Result(int code);
    int Failures() const { return failures_; }

private:
    std::unique_ptr<WritableFile> file_;
    int failures_ = 0;
};

}  // namespace oxu
