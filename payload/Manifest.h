#pragma once
// The manifest: string-table entries "number;rest", split at the first ";".
// The header at the start identifier gives the total and the count; entry i,
// at the start identifier + i, gives a file's size and name, and that file's
// stream is the resource of type kStreamType with the same identifier.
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
// The string that SplitManifestString reads as this number and rest.
std::string JoinManifestString(std::int64_t number, std::string_view rest);

// A 32-bit signed integer: leading blanks, then an optional sign and decimal
// digits, or "$" and hexadecimal digits read as an unsigned 32-bit pattern;
// nothing after. Anything else raises EConvertError quoting the text.
std::int32_t StrToInt(std::string_view text);
// The same reading; nothing where StrToInt raises.
std::optional<std::int32_t> TryStrToInt(std::string_view text);

// a + b, or EIntOverflow where the sum leaves the 32-bit range.
std::int32_t CheckedAdd(std::int32_t a, std::int32_t b);

struct ManifestEntry {
    std::int32_t id;
    std::int32_t size;
    std::string name;
};

// The one reader of the manifest, for the engine and for every check before
// it: read as the engine reads it, failing as the engine fails.
class Manifest {
public:
    // Nothing when the header holds no ";": then there is no payload. A total
    // or count that is no number raises EConvertError quoting it.
    static std::optional<Manifest> Read(ModuleResources& resources, ResHandle module, std::int32_t startId);

    std::int32_t Total() const { return total_; }
    std::int32_t Count() const { return count_; }

    // Entries 1 to Count in turn, each read when it is reached: one without
    // ";" is passed over, a size that is no number raises EConvertError quoting
    // it, and an identifier past the 32-bit range EIntOverflow.
    // visit(const ManifestEntry&) returns whether to go on.
    template <typename Visit>
    void ForEachEntry(Visit visit) const {
        for (std::int64_t i = 1; i <= count_; ++i)
            if (const auto entry = ReadEntry(CheckedAdd(startId_, static_cast<std::int32_t>(i))))
                if (!visit(*entry)) return;
    }

private:
    Manifest(ModuleResources& resources, ResHandle module, std::int32_t startId, std::int32_t total,
             std::int32_t count)
        : resources_(&resources), module_(module), startId_(startId), total_(total), count_(count) {}
    std::optional<ManifestEntry> ReadEntry(std::int32_t id) const;

    ModuleResources* resources_;
    ResHandle module_;
    std::int32_t startId_;
    std::int32_t total_;
    std::int32_t count_;
};

}  // namespace oxu
