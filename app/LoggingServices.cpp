#include "app/LoggingServices.h"

#include <cstring>

namespace oxu {

namespace {

std::string RootName(RegKey root) {
    switch (root) {
        case reg::kClassesRoot: return "HKEY_CLASSES_ROOT";
        case reg::kCurrentUser: return "HKEY_CURRENT_USER";
        case reg::kLocalMachine: return "HKEY_LOCAL_MACHINE";
        default: return {};
    }
}

std::string ValueText(std::uint32_t type, const std::uint8_t* data, std::uint32_t size) {
    if (type != reg::kSz || !data) return "(" + std::to_string(size) + " bytes)";
    const auto* text = reinterpret_cast<const char*>(data);
    return std::string(text, strnlen(text, size));
}

}  // namespace

std::string LoggingRegistry::PathOf(RegKey key) const {
    const auto open = openKeys_.find(key);
    return open != openKeys_.end() ? open->second : RootName(key);
}

long LoggingRegistry::CreateKey(RegKey parent, const std::string& subKey, const char* keyClass, RegKey& opened,
                                std::uint32_t& disposition) {
    const std::string path = PathOf(parent) + "\\" + subKey;
    const long result = inner_.CreateKey(parent, subKey, keyClass, opened, disposition);
    if (result == reg::kSuccess)
        openKeys_[opened] = path;
    else
        log_.Failure("Registry key not opened (error " + std::to_string(result) + "): " + path);
    return result;
}

long LoggingRegistry::QueryValue(RegKey key, const std::string& name, std::uint32_t& type, std::uint8_t* data,
                                 std::uint32_t& size) {
    return inner_.QueryValue(key, name, type, data, size);
}

long LoggingRegistry::SetValue(RegKey key, const std::string& name, std::uint32_t type, const std::uint8_t* data,
                               std::uint32_t size) {
    const long result = inner_.SetValue(key, name, type, data, size);
    const std::string entry =
        PathOf(key) + ", " + (name.empty() ? "(default)" : name) + " = " + ValueText(type, data, size);
    if (result == reg::kSuccess)
        log_.Line("Registry: " + entry);
    else
        log_.Failure("Registry value not written (error " + std::to_string(result) + "): " + entry);
    return result;
}

long LoggingRegistry::CloseKey(RegKey key) {
    openKeys_.erase(key);
    return inner_.CloseKey(key);
}

std::optional<DiskFreeSpace> LoggingDrives::GetDiskFreeSpace(const std::optional<std::string>& root) {
    const std::optional<DiskFreeSpace> space = inner_.GetDiskFreeSpace(root);
    const std::string drive = root.value_or("the current drive");
    if (space)
        log_.Line("Free space on " + drive + ": " +
                  std::to_string(std::uint64_t{space->sectorsPerCluster} * space->bytesPerSector *
                                 space->freeClusters) +
                  " bytes");
    else
        log_.Line("Free space on " + drive + ": unknown");
    return space;
}

std::uint32_t LoggingDrives::GetLogicalDriveStrings(std::uint32_t length, char* buffer) {
    return inner_.GetLogicalDriveStrings(length, buffer);
}

unsigned LoggingDrives::GetDriveType(const std::string& root) { return inner_.GetDriveType(root); }

bool LoggingDrives::GetVolumeLabel(const std::string& root, std::string& label) {
    return inner_.GetVolumeLabel(root, label);
}

bool LoggingShellLinks::Save(const ShellLinkFields& link, const std::string& linkPath) {
    std::string entry = linkPath + " -> " + link.target;
    if (!link.arguments.empty()) entry += " " + link.arguments;
    try {
        if (inner_.Save(link, linkPath)) {
            log_.Line("Link: " + entry);
            return true;
        }
    } catch (const std::exception& error) {
        log_.Failure("Link not saved (" + std::string(error.what()) + "): " + entry);
        throw;
    }
    log_.Failure("Link not saved: " + entry);
    return false;
}

}  // namespace oxu
