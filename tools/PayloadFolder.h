#pragma once
// The payload as a folder, written by the payload builder and read by the
// native programs (tests, benchmarks) in place of module resources:
//   <folder>/strings/<id>           the text of a string-table entry
//   <folder>/resources/<TYPE>/<id>  the bytes of a resource of a named type
//   <folder>/payload.rc             the resource script that embeds the same
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/ModuleResources.h"
#include "tools/PayloadWriter.h"

namespace oxu::tools {

std::string StringPath(const std::string& folder, int id);
std::string ResourcePath(const std::string& folder, const std::string& type, int id);

void WriteWholeFile(const std::string& path, std::span<const std::uint8_t> bytes);
// Nothing when the file cannot be read.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path);
// The same; a runtime_error naming the file when it cannot be read.
std::vector<std::uint8_t> ReadWholeFileOrFail(const std::string& path);

// Writes the strings and resources into the folder, then the resource script.
class PayloadFolderSink : public PayloadSink {
public:
    explicit PayloadFolderSink(std::string folder) : folder_(std::move(folder)) {}

    void PutString(std::int32_t id, const std::string& text) override;
    void PutResource(const std::string& type, std::int32_t id, std::span<const std::uint8_t> bytes) override;
    // payload.rc: the strings (printable ASCII only) and the resources put so far.
    void WriteResourceScript() const;

private:
    struct Resource {
        std::string type;
        std::int32_t id;
    };
    std::string folder_;
    std::vector<std::pair<std::int32_t, std::string>> strings_;
    std::vector<Resource> resources_;
};

// Module 0 is the folder; every other module holds nothing. Each lookup reads
// from disk, and only the resource read last stays in memory.
class PayloadFolderResources : public ModuleResources {
public:
    explicit PayloadFolderResources(std::string folder) : folder_(std::move(folder)) {}

    std::string LoadString(ResHandle module, int id) override;
    std::optional<std::span<const std::uint8_t>> LoadResource(ResHandle module, const std::string& type,
                                                               int id) override;

private:
    std::string folder_;
    std::vector<std::uint8_t> lastResource_;
};

}  // namespace oxu::tools
