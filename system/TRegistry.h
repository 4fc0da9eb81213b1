#pragma once
// The framework's registry class: one open key at a time under a chosen root,
// string values written with REG_SZ, integers with REG_DWORD, and a failed
// write returned as the framework's message.
#include <cstdint>
#include <string>

#include "platform/Outcome.h"
#include "platform/Registry.h"

namespace oxu {

class TRegistry {
public:
    explicit TRegistry(Registry& registry);
    ~TRegistry();  // closes a key still open
    TRegistry(const TRegistry&) = delete;
    TRegistry& operator=(const TRegistry&) = delete;

    RegKey RootKey() const { return rootKey_; }
    void SetRootKey(RegKey root);  // closes the open key
    RegKey CurrentKey() const { return currentKey_; }

    // Opens the key, creating it and every missing key above it. A path that
    // begins with "\" starts at the root, any other at the open key. On success
    // the new key replaces the open one; on failure the open key stays.
    bool OpenKey(const std::string& key);
    Status WriteString(const std::string& name, const std::string& value);
    Status WriteInteger(const std::string& name, std::int32_t value);
    void CloseKey();

private:
    Status WriteValue(const std::string& name, std::uint32_t type, const std::uint8_t* data, std::uint32_t size);

    Registry& registry_;
    RegKey rootKey_ = reg::kCurrentUser;
    RegKey currentKey_ = 0;
};

}  // namespace oxu
