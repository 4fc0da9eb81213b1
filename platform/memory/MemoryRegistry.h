#pragma once
// A registry in memory with the Win32 call contracts (dispositions, the
// buffer-size rules of RegQueryValueExA, ERROR_MORE_DATA) and keys that can
// be made unwritable, as for a user without rights under a root.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/Registry.h"

namespace oxu {

class MemoryRegistry : public Registry {
public:
    struct Value {
        std::uint32_t type = reg::kSz;
        std::vector<std::uint8_t> data;
    };

    MemoryRegistry();
    ~MemoryRegistry() override;

    // Test set-up and read-back; paths are "HKLM\..." style with a root prefix.
    void PutString(const std::string& keyPath, const std::string& name, const std::string& text);
    void PutValue(const std::string& keyPath, const std::string& name, Value value);
    std::optional<Value> GetValue(const std::string& keyPath, const std::string& name) const;
    std::optional<std::string> GetString(const std::string& keyPath, const std::string& name) const;
    bool KeyExists(const std::string& keyPath) const;
    void RemoveKey(const std::string& keyPath);  // with its subkeys and values
    std::vector<std::string> SubKeyNames(const std::string& keyPath) const;  // upper-cased
    std::optional<std::string> KeyClass(const std::string& keyPath) const;
    void DenyWrites(RegKey root);  // creating or opening for full access fails under this root
    std::size_t OpenHandleCount() const { return handles_.size(); }
    // Every key and value below the root, one line each in name order.
    std::string Describe(RegKey root) const;
    // Fault tests: each call but CloseKey is one operation of that count,
    // which fails it (access denied) or, after a crash, stops it.
    void CountOperationsWith(std::function<bool()> proceed) { proceed_ = std::move(proceed); }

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

    struct Key;

private:
    Key* Root(RegKey root) const;
    Key* KeyOf(RegKey handle) const;
    Key* Walk(const std::string& keyPath, bool create);
    bool Proceeds();

    std::map<RegKey, std::unique_ptr<Key>> roots_;
    std::map<RegKey, Key*> handles_;
    std::set<RegKey> deniedRoots_;
    RegKey nextHandle_ = 0x1000;
    std::function<bool()> proceed_;
};

}  // namespace oxu
