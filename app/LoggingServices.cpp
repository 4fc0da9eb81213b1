/*
 * Wraps the registry and the shell links so that each call goes to the real service first and its
 * result is returned unchanged. Created keys that fail, values written and links saved are then
 * logged with their outcome. CreateKey remembers the opened key and its path, which SetValue needs
 * to name the place of a value, as it receives only a handle. Opening, reading, deleting and
 * closing pass through without a log line.
 */
#include "app/LoggingServices.h"

#include <cstring>

namespace oxu {

namespace {

const char* RootName(RegKey root) {
    switch (root) {
        case reg::kCurrentUser: return "HKEY_CURRENT_USER";
        case reg::kLocalMachine: return "HKEY_LOCAL_MACHINE";
        default: return "";
    }
}

// The install writes strings and REG_DWORD numbers (little-endian).
std::string ValueText(std::uint32_t type, const std::uint8_t* data, std::uint32_t size) {
    // Bytes 01 02 00 00 give 1 + 512 = 513. The top byte is widened to unsigned first, since from
    // 80 hex up its shift by 24 would reach the sign bit of an int.
    if (type == reg::kDword && data && size == 4)
        return std::to_string(data[0] | data[1] << 8 | data[2] << 16 | std::uint32_t{data[3]} << 24);
    // Bounded by size, so data without a terminating zero is not read past its end.
    const auto* text = reinterpret_cast<const char*>(data);
    return text ? std::string(text, strnlen(text, size)) : std::string();
}

}  // namespace

// Knows the key last made by CreateKey and the two roots; any other handle gives an empty path.
// The view may point into lastKeyPath_, so it must not be kept across another CreateKey.
std::string_view LoggingRegistry::PathOf(RegKey key) const {
    return key == lastKey_ ? std::string_view(lastKeyPath_) : RootName(key);
}

long LoggingRegistry::CreateKey(RegKey parent, const std::string& subKey, const char* keyClass, RegKey& opened,
                                std::uint32_t& disposition) {
    std::string path(PathOf(parent));
    path += '\\';
    path += subKey;
    const long result = inner_.CreateKey(parent, subKey, keyClass, opened, disposition);
    if (result == reg::kSuccess) {
        // Set on success only: a failed call leaves the earlier key and its path paired.
        lastKey_ = opened;
        lastKeyPath_ = path;
    } else {
        log_.Line({"Registry key not opened (error ", std::to_string(result), "): ", path});
    }
    return result;
}

long LoggingRegistry::OpenKey(RegKey parent, const std::string& subKey, RegKey& opened) {
    return inner_.OpenKey(parent, subKey, opened);
}

long LoggingRegistry::QueryValue(RegKey key, const std::string& name, std::uint32_t& type, std::uint8_t* data,
                                 std::uint32_t& size) {
    return inner_.QueryValue(key, name, type, data, size);
}

long LoggingRegistry::SetValue(RegKey key, const std::string& name, std::uint32_t type, const std::uint8_t* data,
                               std::uint32_t size) {
    const long result = inner_.SetValue(key, name, type, data, size);
    const std::string value = ValueText(type, data, size);
    // In the registry an empty name means the key's default value.
    const std::string_view valueName = name.empty() ? std::string_view("(default)") : std::string_view(name);
    if (result == reg::kSuccess)
        log_.Line({"Registry: ", PathOf(key), ", ", valueName, " = ", value});
    else
        log_.Line({"Registry value not written (error ", std::to_string(result), "): ", PathOf(key), ", ",
                      valueName, " = ", value});
    return result;
}

long LoggingRegistry::DeleteValue(RegKey key, const std::string& name) { return inner_.DeleteValue(key, name); }

long LoggingRegistry::DeleteKey(RegKey parent, const std::string& subKey) { return inner_.DeleteKey(parent, subKey); }

long LoggingRegistry::CloseKey(RegKey key) { return inner_.CloseKey(key); }

bool LoggingShellLinks::Save(const ShellLinkFields& link, const std::string& linkPath) {
    const bool saved = inner_.Save(link, linkPath);
    if (saved)
        log_.Line({"Link: ", linkPath, " -> ", link.target, link.arguments.empty() ? "" : " ", link.arguments});
    else
        log_.Line({"Link not saved: ", linkPath, " -> ", link.target, link.arguments.empty() ? "" : " ", link.arguments});
    return saved;
}

}  // namespace oxu
