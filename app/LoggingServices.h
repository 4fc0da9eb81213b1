#pragma once
// The platform services with every write the install makes written to the
// log: the steps stay as they are and learn nothing of the log.
#include <map>

#include "app/InstallLog.h"
#include "platform/Services.h"

namespace oxu {

// Names each key by its path from the root, so that a value names its key.
class LoggingRegistry : public Registry {
public:
    LoggingRegistry(Registry& inner, InstallLog& log) : inner_(inner), log_(log) {}

    long CreateKey(RegKey parent, const std::string& subKey, const char* keyClass, RegKey& opened,
                   std::uint32_t& disposition) override;
    long QueryValue(RegKey key, const std::string& name, std::uint32_t& type, std::uint8_t* data,
                    std::uint32_t& size) override;
    long SetValue(RegKey key, const std::string& name, std::uint32_t type, const std::uint8_t* data,
                  std::uint32_t size) override;
    long CloseKey(RegKey key) override;

private:
    std::string PathOf(RegKey key) const;

    Registry& inner_;
    InstallLog& log_;
    std::map<RegKey, std::string> openKeys_;
};

// Logs the free space that the install step asks for.
class LoggingDrives : public Drives {
public:
    LoggingDrives(Drives& inner, InstallLog& log) : inner_(inner), log_(log) {}

    std::optional<DiskFreeSpace> GetDiskFreeSpace(const std::optional<std::string>& root) override;
    std::uint32_t GetLogicalDriveStrings(std::uint32_t length, char* buffer) override;
    unsigned GetDriveType(const std::string& root) override;
    bool GetVolumeLabel(const std::string& root, std::string& label) override;

private:
    Drives& inner_;
    InstallLog& log_;
};

class LoggingShellLinks : public ShellLinks {
public:
    LoggingShellLinks(ShellLinks& inner, InstallLog& log) : inner_(inner), log_(log) {}
    bool Save(const ShellLinkFields& link, const std::string& linkPath) override;

private:
    ShellLinks& inner_;
    InstallLog& log_;
};

// The services as the install sees them: logged, with the given application.
struct LoggingServices {
    LoggingServices(Services& inner, Application& application, InstallLog& log)
        : registry(inner.registry, log),
          drives(inner.drives, log),
          shellLinks(inner.shellLinks, log),
          services{registry, inner.fileSystem, drives, inner.resources, shellLinks, application} {}

    LoggingRegistry registry;
    LoggingDrives drives;
    LoggingShellLinks shellLinks;
    Services services;
};

}  // namespace oxu
