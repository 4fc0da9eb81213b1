#pragma once
// The administrator's log as a program under test wrote it.
#include <string>
#include <vector>

namespace oxu::e2e {

// Its lines without their "\r\n", after the UTF-8 byte-order mark that a new
// log starts with (expected there); the path is UTF-8.
std::vector<std::string> LogLines(const std::string& path);

}  // namespace oxu::e2e
