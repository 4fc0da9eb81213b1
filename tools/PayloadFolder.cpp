#include "tools/PayloadFolder.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "platform/Text.h"

namespace oxu::tools {

namespace {

constexpr std::size_t kStringBuffer = 500;

}  // namespace

std::string StringPath(const std::string& folder, int id) { return folder + "/strings/" + std::to_string(id); }

std::string ResourcePath(const std::string& folder, const std::string& type, int id) {
    return folder + "/resources/" + UpperCase(type) + "/" + std::to_string(id);
}

void WriteWholeFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) throw std::runtime_error("cannot write " + path);
}

std::string PayloadFolderResources::LoadString(ResHandle module, int id) {
    if (module != 0) return {};
    const auto bytes = ReadWholeFile(StringPath(folder_, id));
    if (!bytes) return {};
    return std::string(bytes->begin(), bytes->begin() + std::min(bytes->size(), kStringBuffer - 1));
}

std::optional<std::vector<std::uint8_t>> PayloadFolderResources::LoadResource(ResHandle module,
                                                                              const std::string& type, int id) {
    if (module != 0) return std::nullopt;
    return ReadWholeFile(ResourcePath(folder_, type, id));
}

// Sized up front: the bytes are held once, never in a growing buffer.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(in.tellg()));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        return std::nullopt;
    return bytes;
}

std::vector<std::uint8_t> ReadWholeFileOrFail(const std::string& path) {
    auto bytes = ReadWholeFile(path);
    if (!bytes) throw std::runtime_error("cannot read " + path);
    return std::move(*bytes);
}

}  // namespace oxu::tools
