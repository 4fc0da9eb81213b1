#pragma once
// The administrator's log (/LOG=): one line per step, appended to the file;
// without a file nothing is written. The text is UTF-8, and a new file starts with its byte-order mark, by which
// Notepad (Windows 7's too) tells it from the ANSI code page.
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "platform/FileSystem.h"

namespace oxu {

class InstallLog {
public:
    // `newFile`: the file did not exist before it was opened.
    InstallLog(std::unique_ptr<WritableFile> file, bool newFile);

    // One line of the parts, in order. Line breaks inside them become blanks:
    // one entry stays one line.
    void Line(std::initializer_list<std::string_view> parts);
    // The closing line, "Result: 0 (installed)"; returns the code.
    int Result(int code);

private:
    std::unique_ptr<WritableFile> file_;
};

}  // namespace oxu
