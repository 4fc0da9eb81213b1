#include "dirtree/NameList.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "platform/Text.h"

namespace oxu {

namespace {

// The first eight key bytes as one number that orders as the bytes do. Key
// bytes are never NUL, so the zero padding of a short key orders it before
// every longer key that it begins.
std::uint64_t Prefix(const std::string& key) {
    std::uint64_t prefix = 0;
    for (std::size_t i = 0; i < 8; ++i)
        prefix = (prefix << 8) | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0u);
    return prefix;
}

}  // namespace

std::vector<tname> SortedNameList(std::vector<std::string> listed) {
    struct Entry {
        std::uint64_t prefix;
        std::uint32_t index;
    };
    std::vector<std::string> keys(listed.size());
    std::vector<Entry> order;
    order.reserve(listed.size());
    for (std::size_t i = listed.size(); i-- > 0;) {
        keys[i] = UpperCase(listed[i]);
        order.push_back(Entry{Prefix(keys[i]), static_cast<std::uint32_t>(i)});
    }
    // Buckets by the first key byte, then each bucket sorted while it fits in the cache.
    std::vector<std::size_t> starts(257, 0);
    for (const Entry& e : order) ++starts[(e.prefix >> 56) + 1];
    for (std::size_t b = 1; b < starts.size(); ++b) starts[b] += starts[b - 1];
    std::vector<Entry> bucketed(order.size());
    std::vector<std::size_t> next(starts.begin(), starts.end() - 1);
    for (const Entry& e : order) bucketed[next[e.prefix >> 56]++] = e;
    const auto less = [&](const Entry& a, const Entry& b) {
        if (a.prefix != b.prefix) return a.prefix < b.prefix;
        if (const int byKey = CompareBytes(keys[a.index], keys[b.index])) return byKey < 0;
        return a.index > b.index;  // among equal keys, the name listed later first
    };
    for (std::size_t b = 0; b + 1 < starts.size(); ++b)
        std::sort(bucketed.begin() + static_cast<std::ptrdiff_t>(starts[b]),
                  bucketed.begin() + static_cast<std::ptrdiff_t>(starts[b + 1]), less);
    order = std::move(bucketed);
    std::vector<tname> names;
    names.reserve(order.size());
    for (const Entry& e : order) names.push_back(tname{std::move(listed[e.index]), std::move(keys[e.index])});
    return names;
}

}  // namespace oxu
