#pragma once
// The one writer of a payload, for the payload builder and the tests: for
// each file in turn its level-9 zlib stream, then the manifest's entries, its
// header and the checksums (payload/Manifest.h, payload/PayloadChecksums.h).
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "payload/Crc32.h"

namespace oxu::tools {

// Where the payload's strings and resources go.
class PayloadSink {
public:
    virtual ~PayloadSink() = default;
    virtual void PutString(std::int32_t id, const std::string& text) = 0;
    virtual void PutResource(const std::string& type, std::int32_t id, std::span<const std::uint8_t> bytes) = 0;
};

class PayloadWriter {
public:
    PayloadWriter(PayloadSink& sink, std::int32_t startId);

    // Writes the file's stream at once, under the file's name as given; returns the stream's size.
    std::size_t Add(const std::string& name, std::span<const std::uint8_t> content);
    void Finish();

private:
    PayloadSink& sink_;
    std::int32_t startId_;
    Crc32 crc_;
    std::int64_t total_ = 0;
    std::vector<std::string> entries_;
    std::vector<std::uint32_t> streamChecksums_;
};

}  // namespace oxu::tools
