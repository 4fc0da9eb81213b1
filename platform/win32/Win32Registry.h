/*
 * Implements the Registry interface on the Windows registry, each method returning a Win32 status
 * code with ERROR_SUCCESS for success. Keys that CreateKey and OpenKey give out are the caller's
 * to close with CloseKey.
 */
#pragma once
#include "platform/Registry.h"

namespace oxu {

// The registry's ANSI entry points as they are.
class Win32Registry : public Registry {
public:
    long CreateKey(RegKey parent, const std::string& subKey, const char* keyClass, RegKey& opened,
                   std::uint32_t& disposition) override;
    long OpenKey(RegKey parent, const std::string& subKey, RegKey& opened) override;
    // `size` holds the room in `data` on entry and the value's size on success.
    long QueryValue(RegKey key, const std::string& name, std::uint32_t& type, std::uint8_t* data,
                    std::uint32_t& size) override;
    long SetValue(RegKey key, const std::string& name, std::uint32_t type, const std::uint8_t* data,
                  std::uint32_t size) override;
    long DeleteValue(RegKey key, const std::string& name) override;
    long DeleteKey(RegKey parent, const std::string& subKey) override;
    long CloseKey(RegKey key) override;
};

}  // namespace oxu
