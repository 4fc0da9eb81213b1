#pragma once
// The registry's entry points, one to one, so that buffer sizes and
// dispositions stay the caller's business and can be tested. Names and text
// values are UTF-8 here, stored as UTF-16; a text value's size counts its UTF-8 bytes.
#include <cstdint>
#include <string>

namespace oxu {

using RegKey = std::uintptr_t;  // 0 is "no key"

namespace reg {
inline constexpr RegKey kCurrentUser = 0x80000001u;
inline constexpr RegKey kLocalMachine = 0x80000002u;

inline constexpr long kSuccess = 0;
inline constexpr long kFileNotFound = 2;
inline constexpr long kAccessDenied = 5;
inline constexpr long kInvalidHandle = 6;
inline constexpr long kMoreData = 234;

inline constexpr std::uint32_t kCreatedNewKey = 1;
inline constexpr std::uint32_t kOpenedExistingKey = 2;

inline constexpr std::uint32_t kNone = 0;
inline constexpr std::uint32_t kSz = 1;
inline constexpr std::uint32_t kExpandSz = 2;
inline constexpr std::uint32_t kBinary = 3;
inline constexpr std::uint32_t kDword = 4;
}  // namespace reg

class Registry {
public:
    virtual ~Registry() = default;

    // RegCreateKeyEx with REG_OPTION_NON_VOLATILE and KEY_ALL_ACCESS.
    virtual long CreateKey(RegKey parent, const std::string& subKey, const char* keyClass,
                           RegKey& opened, std::uint32_t& disposition) = 0;
    // RegOpenKeyEx for reading values: nothing is created, and reading needs no write rights.
    virtual long OpenKey(RegKey parent, const std::string& subKey, RegKey& opened) = 0;
    // RegQueryValueEx: size is the buffer's size in, the value's size out.
    virtual long QueryValue(RegKey key, const std::string& name, std::uint32_t& type,
                            std::uint8_t* data, std::uint32_t& size) = 0;
    // RegSetValueEx.
    virtual long SetValue(RegKey key, const std::string& name, std::uint32_t type,
                          const std::uint8_t* data, std::uint32_t size) = 0;
    // RegDeleteValue.
    virtual long DeleteValue(RegKey key, const std::string& name) = 0;
    // RegDeleteKey: a key without subkeys, with its values.
    virtual long DeleteKey(RegKey parent, const std::string& subKey) = 0;
    virtual long CloseKey(RegKey key) = 0;
};

}  // namespace oxu
