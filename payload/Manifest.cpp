/*
 * Reads the payload's manifest from a module's string table and turns its texts into checked
 * 32-bit numbers. Manifest::Read splits the header into total and count, then looks up one string
 * per counted identifier, splitting each and converting its size. Both integer readers rest on
 * ReadDigits, which holds them to the range limits. A number that cannot be read ends the reading
 * with a failure, while an entry without a semicolon is skipped.
 */
#include "payload/Manifest.h"


namespace oxu {

namespace {

int DigitValue(char c, int base) {
    // 99 is above both bases in use, so a character that is no digit gives -1, as does 'a' in base
    // 10.
    int value = 99;
    if (c >= '0' && c <= '9') value = c - '0';
    else if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
    return value < base ? value : -1;
}

// Digits up to the end of the text, not above `limit`.
std::optional<std::uint64_t> ReadDigits(std::string_view digits, int base, std::uint64_t limit) {
    if (digits.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : digits) {
        const int d = DigitValue(c, base);
        if (d < 0) return std::nullopt;
        // Cannot wrap: `value` is at most `limit`, here no more than 32 bits, before each step.
        value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(d);
        if (value > limit) return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<ManifestFields> SplitManifestString(const std::string& text) {
    const std::size_t semicolon = text.find(';');
    if (semicolon == std::string::npos) return std::nullopt;
    return ManifestFields{text.substr(0, semicolon), text.substr(semicolon + 1)};
}

std::string JoinManifestString(std::int64_t number, std::string_view rest) {
    return std::to_string(number) + ";" + std::string(rest);
}

std::optional<std::int32_t> TryStrToInt(std::string_view text) {
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) return std::nullopt;
    text.remove_prefix(start);

    if (text.front() == '$') {
        const auto bits = ReadDigits(text.substr(1), 16, 0xFFFFFFFFull);
        if (!bits) return std::nullopt;
        // The bit pattern is kept, so "$FFFFFFFF" is -1.
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(*bits));
    }
    const bool negative = text.front() == '-';
    if (negative || text.front() == '+') text.remove_prefix(1);
    // The negative side reaches one further: "-2147483648" is accepted, "2147483648" is not. A
    // sign alone leaves no digits and fails.
    const auto magnitude = ReadDigits(text, 10, negative ? 0x80000000ull : 0x7FFFFFFFull);
    if (!magnitude) return std::nullopt;
    return static_cast<std::int32_t>(negative ? -static_cast<std::int64_t>(*magnitude)
                                              : static_cast<std::int64_t>(*magnitude));
}

Expected<std::int32_t> CheckedAdd(std::int32_t a, std::int32_t b) {
    std::int32_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) return Failure(texts::TextId::kIntegerOverflow);
    return sum;
}

Expected<std::int32_t> StrToInt(std::string_view text) {
    if (const auto value = TryStrToInt(text)) return *value;
    return Failure(texts::TextId::kNotAnInteger, std::string(text));
}

Expected<Manifest> Manifest::Read(ModuleResources& resources, ResHandle module, std::int32_t startId) {
    Manifest manifest;
    const auto header = SplitManifestString(resources.LoadString(module, startId));
    if (!header) return manifest;
    const auto total = StrToInt(header->number);
    if (!total.ok()) return total.failure();
    const auto count = StrToInt(header->rest);
    if (!count.ok()) return count.failure();
    manifest.present_ = true;
    manifest.total_ = *total;
    manifest.count_ = *count;
    // 64 bits wide, so that a count of 2147483647 does not overflow the counter; zero or a
    // negative count reads no entries.
    for (std::int64_t i = 1; i <= *count; ++i) {
        const auto id = CheckedAdd(startId, static_cast<std::int32_t>(i));
        if (!id.ok()) return id.failure();
        auto fields = SplitManifestString(resources.LoadString(module, *id));
        // Entries can thus be fewer than Count(); each keeps its own identifier.
        if (!fields) continue;
        const auto size = StrToInt(fields->number);
        if (!size.ok()) return size.failure();
        manifest.entries_.push_back(ManifestEntry{*id, *size, std::move(fields->rest)});
    }
    return manifest;
}

}  // namespace oxu
