#pragma once
// Stand-in product files: the shipped names and sizes, deterministic bytes,
// and level-9 streams of the shipped compressed sizes, so that a payload
// built from them behaves like the real one in every progress count.
#include <cstdint>
#include <istream>
#include <span>
#include <string>
#include <vector>

namespace oxu::tools {

struct ShippedFile {
    std::string name;
    std::uint32_t size = 0;
    std::uint32_t streamSize = 0;  // of its level-9 zlib stream
};

// Lines "name size stream-size"; blank lines and lines starting with "#" are skipped.
std::vector<ShippedFile> ReadShippedFiles(std::istream& table);

// `prefix` first, if given (a built program whose file the loader reads only
// that far); after it `noise` bytes of generator output spread evenly over the
// rest, the rest a short repeating pattern; `salt` varies both.
std::vector<std::uint8_t> StandInContent(const ShippedFile& file, std::uint32_t noise, std::uint32_t salt,
                                         std::span<const std::uint8_t> prefix = {});

struct StandIn {
    std::vector<std::uint8_t> content;
    std::uint32_t streamSize = 0;  // what it compresses to; equals file.streamSize when the search hit it
};

// Searches noise and salt for content, after `prefix`, whose level-9 stream has the shipped size.
StandIn MakeStandIn(const ShippedFile& file, std::span<const std::uint8_t> prefix = {});

}  // namespace oxu::tools
