#include "tools/PayloadWriter.h"

#include <fstream>
#include <limits>
#include <stdexcept>

#include "tools/Deflate.h"
#include "tools/PayloadFolder.h"

namespace oxu::tools {

namespace {

constexpr const char* kStreamType = "ZLIB";
constexpr std::int32_t kLargestResourceId = 65535;

// A resource-script string literal. Names are limited to printable ASCII: the
// resource compiler would re-encode anything else through a code page.
std::string RcLiteral(const std::string& text) {
    std::string literal = "\"";
    for (char c : text) {
        if (c < 0x20 || c > 0x7E) throw std::runtime_error("not printable ASCII, cannot be embedded: " + text);
        if (c == '"') literal += "\"\"";
        else if (c == '\\') literal += "\\\\";
        else literal += c;
    }
    return literal + "\"";
}

}  // namespace

PayloadWriter::PayloadWriter(std::string folder, std::int32_t startId) : folder_(std::move(folder)), startId_(startId) {
    if (startId < 0 || startId >= kLargestResourceId) throw std::runtime_error("start identifier out of range");
}

std::size_t PayloadWriter::Add(const std::string& name, std::span<const std::uint8_t> content) {
    const std::int64_t id = std::int64_t{startId_} + static_cast<std::int64_t>(streams_.size()) + 1;
    if (id > kLargestResourceId) throw std::runtime_error("too many files for the start identifier");
    total_ += static_cast<std::int64_t>(content.size());
    if (total_ > std::numeric_limits<std::int32_t>::max()) throw std::runtime_error("payload larger than 2 GiB");

    const auto stream = CompressLevel9(content);
    WriteWholeFile(ResourcePath(folder_, kStreamType, static_cast<std::int32_t>(id)), stream);
    strings_.push_back({static_cast<std::int32_t>(id), std::to_string(content.size()) + ";" + name});
    streams_.push_back(static_cast<std::int32_t>(id));
    return stream.size();
}

void PayloadWriter::Finish() {
    strings_.insert(strings_.begin(), {startId_, std::to_string(total_) + ";" + std::to_string(streams_.size())});
    for (const auto& s : strings_)
        WriteWholeFile(StringPath(folder_, s.id), {reinterpret_cast<const std::uint8_t*>(s.text.data()), s.text.size()});

    const std::string rcPath = folder_ + "/payload.rc";
    std::ofstream rc(rcPath, std::ios::trunc);
    rc << "// The installer's payload: manifest strings and one zlib stream per file.\n"
          "LANGUAGE 0, 0\n\nSTRINGTABLE\nBEGIN\n";
    for (const auto& s : strings_) rc << "  " << s.id << ", " << RcLiteral(s.text) << "\n";
    rc << "END\n\n";
    for (std::int32_t id : streams_)
        rc << id << " " << kStreamType << " " << RcLiteral(ResourcePath(folder_, kStreamType, id)) << "\n";
    if (!rc.flush()) throw std::runtime_error("cannot write " + rcPath);
}

}  // namespace oxu::tools
