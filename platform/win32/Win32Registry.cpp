/*
 * Carries registry calls to the wide Win32 functions, with names converted from UTF-8 on the way
 * in. Text values are converted both ways, and values of other types pass as raw bytes. Failures
 * come back as status codes, not exceptions of this code's own. A key opened here stays open until
 * CloseKey gets it.
 */
#include "platform/win32/Win32Registry.h"

#include <cstring>
#include <string>

#include "platform/win32/Boundary.h"
#include "platform/win32/Win32Api.h"

namespace oxu {

namespace {

HKEY ToHkey(RegKey key) { return reinterpret_cast<HKEY>(key); }

// REG_MULTI_SZ is not among them, so such a value passes unconverted, as UTF-16 bytes.
bool HoldsText(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ; }

// The value's bytes as stored: text in UTF-16, read whole whatever its length.
LONG ReadStored(HKEY key, const wchar_t* name, DWORD& type, std::wstring& stored, DWORD& bytes) {
    // The first call offers one unit, and ERROR_MORE_DATA brings the size needed: for 10 bytes the
    // second offers 6 units, 12 bytes. The extra unit also covers an odd size, and the loop goes
    // round again if the value grows between calls.
    LONG status = ERROR_MORE_DATA;
    for (bytes = 0; status == ERROR_MORE_DATA;) {
        stored.resize(bytes / sizeof(wchar_t) + 1);
        bytes = static_cast<DWORD>(stored.size() * sizeof(wchar_t));
        status = ::RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(stored.data()), &bytes);
    }
    return status;
}

}  // namespace

long Win32Registry::CreateKey(RegKey parent, const std::string& subKey, const char* keyClass, RegKey& opened,
                              std::uint32_t& disposition) {
    HKEY key = nullptr;
    DWORD how = 0;
    // A class that is null stays null in the call; the copy is there because the parameter takes a
    // writable string.
    std::wstring wideClass = win32::Wide(keyClass ? keyClass : "");
    const LONG status = ::RegCreateKeyExW(ToHkey(parent), win32::Wide(subKey).c_str(), 0,
                                         keyClass ? wideClass.data() : nullptr, REG_OPTION_NON_VOLATILE,
                                         KEY_ALL_ACCESS, nullptr, &key, &how);
    opened = status == ERROR_SUCCESS ? reinterpret_cast<RegKey>(key) : 0;
    disposition = how;
    return status;
}

long Win32Registry::OpenKey(RegKey parent, const std::string& subKey, RegKey& opened) {
    HKEY key = nullptr;
    // A key opened this way can only have its values read; SetValue and DeleteValue need one from
    // CreateKey.
    const LONG status = ::RegOpenKeyExW(ToHkey(parent), win32::Wide(subKey).c_str(), 0, KEY_QUERY_VALUE, &key);
    opened = status == ERROR_SUCCESS ? reinterpret_cast<RegKey>(key) : 0;
    return status;
}

// Text comes out in UTF-8, its size counted in those bytes, as the model holds it.
long Win32Registry::QueryValue(RegKey key, const std::string& name, std::uint32_t& type, std::uint8_t* data,
                               std::uint32_t& size) {
    DWORD valueType = 0;
    DWORD bytes = 0;
    std::wstring stored;
    const LONG status = ReadStored(ToHkey(key), win32::Wide(name).c_str(), valueType, stored, bytes);
    if (status != ERROR_SUCCESS) return status;
    type = valueType;
    std::string text;
    const void* value = stored.data();
    if (HoldsText(valueType)) {
        // A stored closing zero is converted and counted too: "ab" with its zero is 6 bytes stored
        // and 3 given out.
        text = win32::Utf8({stored.data(), bytes / sizeof(wchar_t)});
        // Not text (an unpaired surrogate): refused, never read as another name.
        if (text.empty() && bytes >= sizeof(wchar_t)) return ERROR_INVALID_DATA;
        value = text.data();
        bytes = static_cast<DWORD>(text.size());
    }
    // The caller's room is saved before `size` takes the value's full size, so a call with null
    // data, or with too little room, still learns how much to offer.
    const std::uint32_t room = size;
    size = bytes;
    if (!data) return ERROR_SUCCESS;
    if (bytes > room) return ERROR_MORE_DATA;
    std::memcpy(data, value, bytes);
    return ERROR_SUCCESS;
}

// Text goes in as UTF-8 with its closing zero, and is stored as UTF-16.
long Win32Registry::SetValue(RegKey key, const std::string& name, std::uint32_t type, const std::uint8_t* data,
                             std::uint32_t size) {
    const std::wstring wideName = win32::Wide(name);
    if (!HoldsText(type)) return ::RegSetValueExW(ToHkey(key), wideName.c_str(), 0, type, data, size);
    const std::wstring text = win32::Wide({reinterpret_cast<const char*>(data), size});
    return ::RegSetValueExW(ToHkey(key), wideName.c_str(), 0, type, reinterpret_cast<const BYTE*>(text.data()),
                            static_cast<DWORD>(text.size() * sizeof(wchar_t)));
}

long Win32Registry::DeleteValue(RegKey key, const std::string& name) {
    return ::RegDeleteValueW(ToHkey(key), win32::Wide(name).c_str());
}

long Win32Registry::DeleteKey(RegKey parent, const std::string& subKey) {
    // Fails for a key that still has subkeys, so these must be deleted first.
    return ::RegDeleteKeyW(ToHkey(parent), win32::Wide(subKey).c_str());
}

long Win32Registry::CloseKey(RegKey key) { return ::RegCloseKey(ToHkey(key)); }

}  // namespace oxu
