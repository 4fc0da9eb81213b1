#include "platform/win32/Win32Registry.h"

#include "platform/win32/Win32Api.h"

namespace oxu {

namespace {
HKEY ToHkey(RegKey key) { return reinterpret_cast<HKEY>(key); }
}  // namespace

long Win32Registry::CreateKey(RegKey parent, const std::string& subKey, const char* keyClass, RegKey& opened,
                              std::uint32_t& disposition) {
    HKEY key = nullptr;
    DWORD how = 0;
    const LONG status = ::RegCreateKeyExA(ToHkey(parent), subKey.c_str(), 0, const_cast<char*>(keyClass),
                                         REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, &how);
    opened = status == ERROR_SUCCESS ? reinterpret_cast<RegKey>(key) : 0;
    disposition = how;
    return status;
}

long Win32Registry::OpenKey(RegKey parent, const std::string& subKey, RegKey& opened) {
    HKEY key = nullptr;
    const LONG status = ::RegOpenKeyExA(ToHkey(parent), subKey.c_str(), 0, KEY_QUERY_VALUE, &key);
    opened = status == ERROR_SUCCESS ? reinterpret_cast<RegKey>(key) : 0;
    return status;
}

long Win32Registry::QueryValue(RegKey key, const std::string& name, std::uint32_t& type, std::uint8_t* data,
                               std::uint32_t& size) {
    DWORD valueType = 0;
    DWORD valueSize = size;
    const LONG status = ::RegQueryValueExA(ToHkey(key), name.c_str(), nullptr, &valueType, data, &valueSize);
    type = valueType;
    size = valueSize;
    return status;
}

long Win32Registry::SetValue(RegKey key, const std::string& name, std::uint32_t type, const std::uint8_t* data,
                             std::uint32_t size) {
    return ::RegSetValueExA(ToHkey(key), name.c_str(), 0, type, data, size);
}

long Win32Registry::CloseKey(RegKey key) { return ::RegCloseKey(ToHkey(key)); }

}  // namespace oxu
