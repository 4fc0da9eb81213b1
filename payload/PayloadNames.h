#pragma once
// The rules for the names that the manifest gives its files.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace oxu {

// The engine's own rule: a name is a path below the target folder. It may not
// start at a root or a drive, nor climb out with "..".
bool StaysInsideFolder(std::string_view name);

// A name that Windows creates as one file in any folder: it keeps the engine's
// rule and has no folder part; it is not empty, not longer than a component
// may be (255 UTF-16 units), holds no character that Windows refuses in a name
// (control characters and < > : " / \ | ? *), does not end in a dot or a blank
// (which Windows drops, so that "a." names "a"), and is no device (CON, PRN,
// AUX, NUL, COM0-9, LPT0-9 and COM/LPT with a superscript 1 to 3, also with
// an extension: "NUL.txt").
bool IsPlainFileName(std::string_view name);

// The first name that is no plain file name or names the same file as one
// before it, compared ignoring case as Windows compares names; nothing when
// every name is one file of its own.
std::optional<std::string> FirstRefusedName(const std::vector<std::string>& names);

}  // namespace oxu
