#pragma once
// Reading the manifest strings: "number;rest", split at the first ";".
// Each entry's stream is a resource of type kStreamType with the entry's identifier.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ModuleResources.h"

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

// a + b, or EIntOverflow where the sum leaves the 32-bit range.
std::int32_t CheckedAdd(std::int32_t a, std::int32_t b);

// The `count` entry strings after the header at startId, in turn, as the
// engine reads them: one without ";" is passed over. visit(id, entry) returns
// whether to go on. An identifier past the 32-bit range raises EIntOverflow.
template <typename Visit>
void ForEachManifestEntry(ModuleResources& resources, ResHandle module, std::int32_t startId, std::int32_t count,
                          Visit visit) {
    for (std::int64_t i = 1; i <= count; ++i) {
        const std::int32_t id = CheckedAdd(startId, static_cast<std::int32_t>(i));
        if (const auto entry = SplitManifestString(resources.LoadString(module, id)))
            if (!visit(id, *entry)) return;
    }
}

}  // namespace oxu
