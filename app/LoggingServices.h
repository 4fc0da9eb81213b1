#pragma once
// The platform services with every write the install makes written to the
// log: the steps stay as they are and learn nothing of the log.
#include "app/InstallLog.h"
#include "platform/Services.h"

namespace oxu {

// Names each value by its key's path from the root. The registry class holds
// one key open at a time, so the key opened last is the one written to.
class LoggingRegistry : public Registry {
public:
    LoggingRegistry(Registry& inner, InstallLog& log) : inner_(inner), log_(log) {}

    long CreateKey(RegKey parent, const std::string& subKey, const char* keyClass, RegKey& opened,
                   std::uint32_t& disposition) override;
    long OpenKey(RegKey parent, const std::string& subKey, RegKey& opened) override;
    long QueryValue(RegKey key, const std::string& name, std::uint32_t& type, std::uint8_t* data,
                    std::uint32_t& size) override;
    long SetValue(RegKey key, const std::string& name, std::uint32_t type, const std::uint8_t* data,
                  std::uint32_t size) override;
    long DeleteValue(RegKey key, const std::string& name) override;
    long DeleteKey(RegKey parent, const std::string& subKey) override;
    long CloseKey(RegKey key) override;

private:
    std::string_view PathOf(RegKey key) const;

    Registry& inner_;
    InstallLog& log_;
    RegKey lastKey_ = 0;
    std::string lastKeyPath_;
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
          shellLinks(inner.shellLinks, log),
          services{registry,    inner.fileSystem, inner.drives,     inner.resources,     shellLinks,
                   application, inner.runLock,    inner.uiLanguage, inner.account, inner.knownFolders} {}

    LoggingRegistry registry;
    LoggingShellLinks shellLinks;
    Services services;
};

}  // namespace oxu
