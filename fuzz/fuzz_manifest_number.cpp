// StrToInt against a reference built on std::from_chars: the same texts are
// accepted with the same values, and every refusal quotes the text.
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "payload/Manifest.h"

namespace {

std::optional<std::int32_t> Reference(std::string_view text) {
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) return std::nullopt;
    text.remove_prefix(start);
    const bool hex = text.front() == '$';
    const bool plus = text.front() == '+';
    if (hex || plus) text.remove_prefix(1);
    // from_chars reads a "-" itself: it may not follow a "+" or a "$".
    if (plus && !text.empty() && text.front() == '-') return std::nullopt;
    const char* end = text.data() + text.size();
    if (hex) {
        std::uint32_t bits = 0;
        const auto [stop, error] = std::from_chars(text.data(), end, bits, 16);
        if (error != std::errc() || stop != end) return std::nullopt;
        return static_cast<std::int32_t>(bits);
    }
    std::int32_t value = 0;
    const auto [stop, error] = std::from_chars(text.data(), end, value, 10);
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto read = oxu::StrToInt(text);
    const std::optional<std::int32_t> value = read.ok() ? std::optional<std::int32_t>(*read) : std::nullopt;
    if (value != Reference(text)) std::abort();
    if (!read.ok() && read.failure().text != "'" + text + "' is not a valid integer value") std::abort();
    return 0;
}
