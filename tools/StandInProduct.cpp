#include "tools/StandInProduct.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "tools/Deflate.h"

namespace oxu::tools {

namespace {

constexpr std::uint32_t kBlock = 4096;
constexpr std::uint32_t kPatternLength = 61;
constexpr std::uint32_t kSaltsToTry = 64;

// splitmix64: small, fast and the same on every host.
class Generator {
public:
    explicit Generator(std::uint64_t seed) : state_(seed) {}
    std::uint8_t Next() {
        if (left_ == 0) {
            std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            word_ = z ^ (z >> 31);
            left_ = 8;
        }
        --left_;
        return static_cast<std::uint8_t>(word_ >> (8 * left_));
    }

private:
    std::uint64_t state_;
    std::uint64_t word_ = 0;
    int left_ = 0;
};

std::uint64_t Seed(const std::string& name, std::uint32_t salt) {
    std::uint64_t hash = 0xCBF29CE484222325ull;  // FNV-1a
    for (unsigned char c : name) hash = (hash ^ c) * 0x100000001B3ull;
    return hash ^ (static_cast<std::uint64_t>(salt) << 32);
}

std::uint32_t CompressedSize(const ShippedFile& file, std::uint32_t noise, std::uint32_t salt,
                             std::span<const std::uint8_t> prefix) {
    return static_cast<std::uint32_t>(CompressLevel9(StandInContent(file, noise, salt, prefix)).size());
}

}  // namespace

std::vector<ShippedFile> ReadShippedFiles(std::istream& table) {
    std::vector<ShippedFile> files;
    std::string line;
    while (std::getline(table, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        ShippedFile file;
        if (!(fields >> file.name >> file.size >> file.streamSize))
            throw std::runtime_error("bad line in the table of shipped files: " + line);
        files.push_back(file);
    }
    return files;
}

std::vector<std::uint8_t> StandInContent(const ShippedFile& file, std::uint32_t noise, std::uint32_t salt,
                                         std::span<const std::uint8_t> prefix) {
    if (prefix.size() > file.size) throw std::runtime_error(file.name + ": the program is larger than its entry");
    Generator generator(Seed(file.name, salt));
    std::uint8_t pattern[kPatternLength];
    for (auto& b : pattern) b = generator.Next();

    std::vector<std::uint8_t> content(file.size);
    std::copy(prefix.begin(), prefix.end(), content.begin());
    const std::uint64_t filled = file.size - prefix.size();
    for (std::uint64_t offset = 0; offset < filled; offset += kBlock) {
        const std::uint64_t next = std::min<std::uint64_t>(offset + kBlock, filled);
        // Spreading the noise keeps the stream's bytes in step with the file's bytes. Each block
        // takes its share by its length: a short last block, after a program that ends inside a
        // block, can hold all the noise it is given, so that every amount up to the room is reached.
        const std::uint64_t noisy = next * noise / filled - offset * noise / filled;
        const std::uint64_t start = prefix.size() + offset, end = prefix.size() + next;
        for (std::uint64_t pos = start; pos < end; ++pos)
            content[pos] = pos - start < noisy ? generator.Next() : pattern[pos % kPatternLength];
    }
    return content;
}

StandIn MakeStandIn(const ShippedFile& file, std::span<const std::uint8_t> prefix) {
    struct Try {
        std::uint32_t noise = 0, salt = 0, streamSize = 0;
    };
    std::optional<Try> closest;
    auto distance = [&](std::uint32_t size) { return std::llabs(std::int64_t{size} - file.streamSize); };
    auto attempt = [&](std::uint32_t noise, std::uint32_t salt) {
        const Try t{noise, salt, CompressedSize(file, noise, salt, prefix)};
        if (!closest || distance(t.streamSize) < distance(closest->streamSize)) closest = t;
        return t.streamSize;
    };
    auto hit = [&] { return closest && closest->streamSize == file.streamSize; };
    const auto room = static_cast<std::uint32_t>(file.size - std::min<std::size_t>(prefix.size(), file.size));
    for (std::uint32_t salt = 0; salt < kSaltsToTry && !hit(); ++salt) {
        // The stream grows with the noise by about a byte a byte: find the largest
        // noise that stays within the target, then walk the next few values.
        std::uint32_t low = 0, high = room;
        while (low < high && !hit()) {
            const std::uint32_t mid = low + (high - low + 1) / 2;
            if (attempt(mid, salt) <= file.streamSize) low = mid; else high = mid - 1;
        }
        const std::uint32_t last = std::min(room, low + 8);
        for (std::uint32_t noise = low + 1; noise <= last && !hit(); ++noise)
            attempt(noise, salt);
    }
    return {StandInContent(file, closest->noise, closest->salt, prefix), closest->streamSize};
}

}  // namespace oxu::tools
