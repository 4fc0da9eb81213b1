#pragma once
// Writes a payload: for each file in turn its level-9 zlib stream and its
// manifest entry, then the manifest header and the resource script.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace oxu::tools {

class PayloadWriter {
public:
    PayloadWriter(std::string folder, std::int32_t startId);

    // Returns the stream's size.
    std::size_t Add(const std::string& name, std::span<const std::uint8_t> content);
    void Finish();

private:
    struct Entry {
        std::int32_t id;
        std::string text;
    };

    std::string folder_;
    std::int32_t startId_;
    std::int64_t total_ = 0;
    std::vector<Entry> strings_;
    std::vector<std::int32_t> streams_;
};

}  // namespace oxu::tools
