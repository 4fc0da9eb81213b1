#pragma once
// Reading the manifest strings: "number;rest", split at the first ";".
// Each entry's stream is a resource of type kStreamType with the entry's identifier.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace oxu {

// The resource type of the payload's compressed streams.
inline constexpr const char* kStreamType = "ZLIB";

struct ManifestFields {
    std::string number;  // before the first ";"
    std::string rest;    // after it, to the end
};

// Empty when the text holds no ";": then it is no manifest string at all.
std::optional<ManifestFields> SplitManifestString(const std::string& text);

// A 32-bit signed integer: leading blanks, then an optional sign and decimal
// digits, or "$" and hexadecimal digits read as an unsigned 32-bit pattern;
// nothing after. Anything else raises EConvertError quoting the text.
std::int32_t StrToInt(std::string_view text);
// The same reading; nothing where StrToInt raises.
std::optional<std::int32_t> TryStrToInt(std::string_view text);

}  // namespace oxu
