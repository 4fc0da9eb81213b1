#pragma once
#include <cstdlib>
#include <string>

namespace oxu::e2e {

// The installer under test, as a Windows path handed in by the runner script.
inline std::string SetupExe() {
    const char* path = std::getenv("OXU_SETUP_EXE");
    return path ? path : "oxu-setup.exe";
}

}  // namespace oxu::e2e
