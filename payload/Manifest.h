#pragma once
// The manifest: string-table entries "number;rest", split at the first ";".
// The header at the start identifier gives the total and the count; entry i,
// at the start identifier + i, gives a file's size and name, and that file's
// stream is the resource of type kStreamType with the same identifier.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ModuleResources.h"
#include "platform/Outcome.h"

namespace oxu {

// The resource type of the payload's compressed streams.
inline constexpr const char* kStreamType = "ZLIB";

struct ManifestFields {
    std::string number;  // before the first ";"
    std::string rest;    // after it, to the end
};

// Empty when the text holds no ";": then it is no manifest string at all.
std::optional<ManifestFields> SplitManifestString(const std::string& text);
// The string that SplitManifestString reads as this number and rest.
std::string JoinManifestString(std::int64_t number, std::string_view rest);

// A 32-bit signed integer: leading blanks, then an optional sign and decimal
// digits, or "$" and hexadecimal digits read as an unsigned 32-bit pattern;
// nothing after. Anything else fails with the conversion error quoting the text.
Expected<std::int32_t> StrToInt(std::string_view text);
// The same reading; nothing where StrToInt fails.
std::optional<std::int32_t> TryStrToInt(std::string_view text);

// a + b, or the overflow error where the sum leaves the 32-bit range.
Expected<std::int32_t> CheckedAdd(std::int32_t a, std::int32_t b);

struct ManifestEntry {
    std::int32_t id;
    std::int32_t size;
    std::string name;
};

// The one reading of the manifest, for the engine and for every check before
// it, made once: a damaged manifest fails before any file is touched.
class Manifest {
public:
    // Not present when the header holds no ";": then there is no payload. A
    // total, count or size that is no number fails quoting it, an identifier
    // past the 32-bit range with the overflow error. Entries without ";" are
    // passed over.
    static Expected<Manifest> Read(ModuleResources& resources, ResHandle module, std::int32_t startId);

    bool Present() const { return present_; }
    std::int32_t Total() const { return total_; }
    std::int32_t Count() const { return count_; }
    const std::vector<ManifestEntry>& Entries() const { return entries_; }

private:
    bool present_ = false;
    std::int32_t total_ = 0;
    std::int32_t count_ = 0;
    std::vector<ManifestEntry> entries_;
};

}  // namespace oxu
