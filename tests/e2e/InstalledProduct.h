#pragma once
// What a finished installation leaves on the machine, read back the same way
// whichever way the installer was run: the payload files, the registry
// entries and the shortcuts.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace oxu::e2e {

inline constexpr const char* kUninstallKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\OXU";
// The machine's document type, under HKEY_LOCAL_MACHINE as both programs write and remove it.
inline constexpr const char* kExtensionKey = "Software\\Classes\\.oxu";
inline constexpr const char* kTypeKey = "Software\\Classes\\oxu_file";
inline constexpr const char* kTypeOpenCommandKey = "Software\\Classes\\oxu_file\\shell\\open\\command";
inline constexpr std::chrono::seconds kInstallTimeout{120};

// The uninstall entry's QuietUninstallString, as deployment tools start it: the quoted program, then its arguments.
struct QuietUninstall {
    std::string program;
    std::string arguments;
};
QuietUninstall QuietUninstallCommand();

struct PayloadFile {
    std::string name;
    std::vector<std::uint8_t> bytes;
};
// A file's bytes; none when it cannot be read. The path is UTF-8.
std::optional<std::vector<std::uint8_t>> FileBytes(const std::string& path);

// The payload as an installer carries it: each file inflated from the program's own resources.
std::vector<PayloadFile> PayloadOf(const std::string& setupExe);

// Every file of the program's own payload, byte for byte, in the folder (ending with "\\").
void ExpectPayloadIn(const std::string& folder);
// The document type, the uninstall entry and the four shortcuts for these folders (each ending with "\\").
void ExpectRegisteredAndLinked(const std::string& installDir, const std::string& linkDir);

}  // namespace oxu::e2e
