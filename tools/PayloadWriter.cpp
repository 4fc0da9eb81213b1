/*
 * Turns files added one by one into the numbered strings and resources of a payload and hands them
 * to a sink. Add passes each compressed stream on at once and keeps just its manifest entry and
 * checksum; Finish writes those out, so it comes after the last Add.
 */
#include "tools/PayloadWriter.h"

#include <limits>
#include <stdexcept>

#include "payload/Manifest.h"
#include "payload/PayloadChecksums.h"
#include "tools/Deflate.h"

namespace oxu::tools {

namespace {

constexpr std::int32_t kLargestResourceId = 65535;

}  // namespace

PayloadWriter::PayloadWriter(PayloadSink& sink, std::int32_t startId) : sink_(sink), startId_(startId) {
    // The largest start accepted is 65534, which leaves an identifier for one file.
    if (startId < 0 || startId >= kLargestResourceId) throw std::runtime_error("start identifier out of range");
}

std::size_t PayloadWriter::Add(const std::string& name, std::span<const std::uint8_t> content) {
    // The start identifier itself is the header's: from 100, the third file gets 100 + 2 + 1 =
    // 103.
    const std::int64_t id = std::int64_t{startId_} + static_cast<std::int64_t>(entries_.size()) + 1;
    if (id > kLargestResourceId) throw std::runtime_error("too many files for the start identifier");
    total_ += static_cast<std::int64_t>(content.size());
    if (total_ > std::numeric_limits<std::int32_t>::max()) throw std::runtime_error("payload larger than 2 GiB");

    const auto stream = CompressLevel9(content);
    sink_.PutResource(kStreamType, static_cast<std::int32_t>(id), stream);
    entries_.push_back(JoinManifestString(static_cast<std::int64_t>(content.size()), name));
    streamChecksums_.push_back(crc_.Update(0, stream));
    return stream.size();
}

void PayloadWriter::Finish() {
    const std::string header = JoinManifestString(total_, std::to_string(entries_.size()));
    // The first checksum runs on through the header and every entry in order; the streams' own
    // follow.
    std::vector<std::uint32_t> checksums{AddManifestString(crc_, 0, header)};
    sink_.PutString(startId_, header);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        checksums.front() = AddManifestString(crc_, checksums.front(), entries_[i]);
        sink_.PutString(startId_ + 1 + static_cast<std::int32_t>(i), entries_[i]);
    }
    checksums.insert(checksums.end(), streamChecksums_.begin(), streamChecksums_.end());
    sink_.PutResource(kChecksumType, startId_, ChecksumResource(checksums));
}

}  // namespace oxu::tools
