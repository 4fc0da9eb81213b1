#pragma once
// The subfolder names of the benchmarks: distinct, of mixed case and length, in no order.
#include <cstddef>
#include <random>
#include <string>
#include <vector>

namespace oxu::bench {

inline std::vector<std::string> FolderNames(std::size_t count) {
    std::mt19937 random(42);
    const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_0123456789 ";
    std::vector<std::string> names;
    for (std::size_t i = 0; i < count; ++i) {
        std::string name;
        for (int n = 4 + static_cast<int>(random() % 12); n > 0; --n) name += letters[random() % (sizeof letters - 1)];
        names.push_back(name + std::to_string(i));
    }
    return names;
}

}  // namespace oxu::bench
