/*
 * Owns one key handle, which OpenKey swaps and SetRootKey, CloseKey and the destructor give back.
 * Both typed writers turn their value into bytes and go through WriteValue, which fails while no
 * key is open, so OpenKey has to come first.
 */
#include "system/TRegistry.h"

#include <cstdint>

namespace oxu {

TRegistry::TRegistry(Registry& registry) : registry_(registry) {}

TRegistry::~TRegistry() { CloseKey(); }

void TRegistry::SetRootKey(RegKey root) {
    CloseKey();
    rootKey_ = root;
}

bool TRegistry::OpenKey(const std::string& key) {
    const bool fromRoot = !key.empty() && key.front() == '\\';
    // With no key open, a relative path starts at the root too. A leading "\" is cut off before
    // the call: "\Software\X" opens "Software\X".
    const RegKey base = fromRoot || !currentKey_ ? rootKey_ : currentKey_;
    RegKey opened = 0;
    std::uint32_t disposition = 0;
    if (registry_.CreateKey(base, fromRoot ? key.substr(1) : key, nullptr, opened, disposition) != reg::kSuccess)
        return false;
    // Closed after the new key is open, because a relative path is resolved against the old one
    // and a failure must leave it in place.
    CloseKey();
    currentKey_ = opened;
    return true;
}

Status TRegistry::WriteString(const std::string& name, const std::string& value) {
    // The size counts the terminating zero: "abc" is written as 4 bytes.
    return WriteValue(name, reg::kSz, reinterpret_cast<const std::uint8_t*>(value.c_str()),
               static_cast<std::uint32_t>(value.size() + 1));
}

Status TRegistry::WriteInteger(const std::string& name, std::int32_t value) {
    // Unsigned, so a negative value shifts as its two's complement: -2 is stored as FE FF FF FF.
    const auto bits = static_cast<std::uint32_t>(value);
    // REG_DWORD is little-endian whatever the machine.
    const std::uint8_t data[4] = {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
                                  static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
    return WriteValue(name, reg::kDword, data, sizeof data);
}

Status TRegistry::WriteValue(const std::string& name, std::uint32_t type, const std::uint8_t* data, std::uint32_t size) {
    if (!currentKey_ || registry_.SetValue(currentKey_, name, type, data, size) != reg::kSuccess)
        return Failure(texts::TextId::kRegistrySetDataFailed, name);
    return {};
}

void TRegistry::CloseKey() {
    if (!currentKey_) return;
    registry_.CloseKey(currentKey_);
    currentKey_ = 0;
}

}  // namespace oxu
