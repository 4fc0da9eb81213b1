/*
 * Keeps a payload as plain files, one per string and one per resource, and serves them back
 * through the module resource interface. The writing and the reading class build their paths with
 * the same two functions, so each finds what the other stored. The sink also records what was put,
 * in order, and the resource script is generated from that record: it has to be written after the
 * last put.
 */
#include "tools/PayloadFolder.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "platform/Text.h"

namespace oxu::tools {

namespace {

// A resource-script string literal. Names are limited to printable ASCII: the
// resource compiler would re-encode anything else through a code page.
std::string RcLiteral(const std::string& text) {
    std::string literal = "\"";
    for (char c : text) {
        // Where char is signed, bytes from 0x80 up are negative and fail the first test; where it
        // is unsigned, they fail the second.
        if (c < 0x20 || c > 0x7E) throw std::runtime_error("not printable ASCII, cannot be embedded: " + text);
        if (c == '"') literal += "\"\"";
        else if (c == '\\') literal += "\\\\";
        else literal += c;
    }
    return literal + "\"";
}

}  // namespace

std::string StringPath(const std::string& folder, int id) { return folder + "/strings/" + std::to_string(id); }

// The type is upper-cased for writing and reading alike, so its case in a call does not matter:
// type "abc" with id 7 lies in resources/ABC/7.
std::string ResourcePath(const std::string& folder, const std::string& type, int id) {
    return folder + "/resources/" + UpperCase(type) + "/" + std::to_string(id);
}

void WriteWholeFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    // A bare file name has no folder to make: it lies in the current one.
    if (const auto folder = std::filesystem::path(path).parent_path(); !folder.empty())
        std::filesystem::create_directories(folder);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open or write leaves the stream in its failed state, so this one test after the
    // flush catches those too.
    if (!out.flush()) throw std::runtime_error("cannot write " + path);
}

void PayloadFolderSink::PutString(std::int32_t id, const std::string& text) {
    WriteWholeFile(StringPath(folder_, id), {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    strings_.emplace_back(id, text);
}

void PayloadFolderSink::PutResource(const std::string& type, std::int32_t id, std::span<const std::uint8_t> bytes) {
    WriteWholeFile(ResourcePath(folder_, type, id), bytes);
    resources_.push_back({type, id});
}

void PayloadFolderSink::WriteResourceScript() const {
    const std::string rcPath = folder_ + "/payload.rc";
    std::ofstream rc(rcPath, std::ios::trunc);
    // Language 0, 0 is the neutral one, which ties the resources to no particular user language.
    rc << "// The installer's payload: manifest strings, one zlib stream per file and their checksums.\n"
          "LANGUAGE 0, 0\n\nSTRINGTABLE\nBEGIN\n";
    for (const auto& [id, text] : strings_) rc << "  " << id << ", " << RcLiteral(text) << "\n";
    rc << "END\n\n";
    for (const auto& r : resources_) rc << r.id << " " << r.type << " " << RcLiteral(ResourcePath(folder_, r.type, r.id)) << "\n";
    if (!rc.flush()) throw std::runtime_error("cannot write " + rcPath);
}

std::string PayloadFolderResources::LoadString(ResHandle module, int id) {
    if (module != 0) return {};
    const auto bytes = ReadWholeFile(StringPath(folder_, id));
    if (!bytes) return {};
    return AsLoadStringReadsIt(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

// The span points into lastResource_, so it is valid only until the next call for module 0, even
// one that finds no file.
std::optional<std::span<const std::uint8_t>> PayloadFolderResources::LoadResource(ResHandle module,
                                                                              const std::string& type, int id) {
    if (module != 0) return std::nullopt;
    lastResource_ = std::vector<std::uint8_t>();  // freed first, so that two are never held
    auto bytes = ReadWholeFile(ResourcePath(folder_, type, id));
    if (!bytes) return std::nullopt;
    lastResource_ = std::move(*bytes);
    return std::span<const std::uint8_t>(lastResource_);
}

// Sized up front: the bytes are held once, never in a growing buffer.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path) {
    // Opened at its end, so that tellg gives the file's size.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(in.tellg()));
    in.seekg(0);
    // An empty file passes with zero bytes and gives an empty vector; a file that yields fewer
    // bytes than its size counts as unreadable.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        return std::nullopt;
    return bytes;
}

std::vector<std::uint8_t> ReadWholeFileOrFail(const std::string& path) {
    auto bytes = ReadWholeFile(path);
    if (!bytes) throw std::runtime_error("cannot read " + path);
    // Returning *bytes without the move would copy the whole file.
    return std::move(*bytes);
}

}  // namespace oxu::tools
