/*
 * Judges file names by their text alone. FirstRefusedName puts each name through IsPlainFileName,
 * which asks StaysInsideFolder first and then tests length, characters, ending and device names.
 * No state is kept between calls, so they may come in any order.
 */
#include "payload/PayloadNames.h"

#include <algorithm>

#include "platform/Text.h"

namespace oxu {

namespace {

constexpr std::size_t kLongestComponent = 255;  // UTF-16 units

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool IsRefusedCharacter(char c) {
    // Without the cast, UTF-8 bytes above 0x7F would be negative where char is signed and pass for
    // control characters.
    return static_cast<unsigned char>(c) < 0x20 || std::string_view("<>:\"/\\|?*").find(c) != std::string_view::npos;
}

std::size_t Utf16Units(std::string_view text) {
    std::size_t units = 0;
    for (std::size_t at = 0; at < text.size();) {
        const char32_t c = NextCodePoint(text, at);
        // A code point above 0xFFFF takes a surrogate pair, so U+1F600 counts 2; values from
        // kStrayByte up count 1.
        units += c > 0xFFFF && c < kStrayByte ? 2 : 1;
    }
    return units;
}

// Windows takes a device's name up to the first dot, blanks before it dropped.
bool NamesADevice(std::string_view name) {
    std::string_view base = name.substr(0, name.find('.'));
    // For blanks alone the search gives npos, and npos + 1 wraps to 0, which leaves an empty base.
    base = base.substr(0, base.find_last_not_of(' ') + 1);
    for (const char* device : {"CON", "PRN", "AUX", "NUL"})
        if (SameTextIgnoringCase(base, device)) return true;
    for (const char* port : {"COM", "LPT"}) {
        const std::size_t after = MatchIgnoringCase(base, port);
        if (after == std::string_view::npos) continue;
        const std::string_view number = base.substr(after);
        if (number.size() == 1 && number[0] >= '0' && number[0] <= '9') return true;
        for (const char* superscript : {"\u00B9", "\u00B2", "\u00B3"})
            if (number == superscript) return true;
    }
    return false;
}

}  // namespace

bool StaysInsideFolder(std::string_view name) {
    if (!name.empty() && (name[0] == '\\' || name[0] == '/')) return false;
    if (name.size() >= 2 && IsAsciiLetter(name[0]) && name[1] == ':') return false;
    std::size_t start = 0;
    while (start <= name.size()) {
        // After the last separator npos is cut to the size, so start becomes size + 1 and ends the
        // loop.
        const std::size_t end = std::min(name.find_first_of("\\/", start), name.size());
        if (name.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

bool IsPlainFileName(std::string_view name) {
    if (!StaysInsideFolder(name)) return false;
    if (name.empty() || Utf16Units(name) > kLongestComponent) return false;
    if (std::any_of(name.begin(), name.end(), IsRefusedCharacter)) return false;
    // back() needs the check for an empty name above.
    if (name.back() == '.' || name.back() == ' ') return false;
    return !NamesADevice(name);
}

std::optional<std::string> FirstRefusedName(const std::vector<std::string>& names) {
    for (auto name = names.begin(); name != names.end(); ++name) {
        const auto same = [&](const std::string& earlier) { return SameTextIgnoringCase(earlier, *name); };
        // Only earlier names are compared, so of "a.txt" and "A.TXT" the second is returned.
        if (!IsPlainFileName(*name) || std::any_of(names.begin(), name, same)) return *name;
    }
    return std::nullopt;
}

}  // namespace oxu
