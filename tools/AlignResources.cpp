#include "tools/AlignResources.h"

#include <cstring>
#include <initializer_list>
#include <stdexcept>

namespace oxu::tools {

namespace {

constexpr std::size_t kPage = 4096;

std::uint32_t Read16(const std::vector<std::uint8_t>& file, std::size_t at) {
    if (at + 2 > file.size()) throw std::runtime_error("the file ends inside its headers");
    return file[at] | file[at + 1] << 8;
}

std::uint32_t Read32(const std::vector<std::uint8_t>& file, std::size_t at) {
    return Read16(file, at) | Read16(file, at + 2) << 16;
}

void Write32(std::vector<std::uint8_t>& file, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) file[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// The PE checksum: the 16-bit words folded with their carries, less the field itself, plus the length.
std::uint32_t Checksum(const std::vector<std::uint8_t>& file, std::size_t field) {
    std::uint64_t sum = 0;
    for (std::size_t at = 0; at < file.size(); at += 2) {
        if (at >= field && at < field + 4) continue;
        sum += file[at] | (at + 1 < file.size() ? file[at + 1] << 8 : 0);
        sum = (sum & 0xFFFF) + (sum >> 16);
    }
    sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<std::uint32_t>(sum + file.size());
}

struct Headers {
    std::size_t symbolTable;  // offset of the file header's PointerToSymbolTable
    std::size_t checksum;     // offset of the optional header's CheckSum
    std::size_t directories;  // offset of the data directories
    std::uint32_t directoryCount;
    std::size_t sections;  // offset of the first section header
    std::uint32_t sectionCount;
};

Headers ReadHeaders(const std::vector<std::uint8_t>& file) {
    const std::size_t pe = Read32(file, 0x3C);
    if (Read32(file, pe) != 0x00004550) throw std::runtime_error("not a PE program");
    const std::size_t optional = pe + 24;
    const std::uint32_t magic = Read16(file, optional);
    if (magic != 0x10B && magic != 0x20B) throw std::runtime_error("an optional header of unknown form");
    const std::size_t directories = optional + (magic == 0x10B ? 96 : 112);
    return Headers{pe + 12, optional + 64, directories, Read32(file, directories - 4),
                   optional + Read16(file, pe + 20), Read16(file, pe + 6)};
}

// The directory's size, or 0 where the program has fewer directories.
std::uint32_t DirectorySize(const std::vector<std::uint8_t>& file, const Headers& headers, std::uint32_t index) {
    return index < headers.directoryCount ? Read32(file, headers.directories + 8 * index + 4) : 0;
}

}  // namespace

std::size_t AlignResourceSection(std::vector<std::uint8_t>& file) {
    const Headers headers = ReadHeaders(file);
    constexpr std::uint32_t kDebug = 6;
    constexpr std::uint32_t kCertificates = 4;
    if (DirectorySize(file, headers, kCertificates) != 0) throw std::runtime_error("the program is signed already");
    if (DirectorySize(file, headers, kDebug) != 0) throw std::runtime_error("the program carries debug data");
    std::size_t resources = 0;
    for (std::uint32_t i = 0; i < headers.sectionCount && !resources; ++i) {
        const std::size_t header = headers.sections + 40 * i;
        if (header + 40 > file.size()) throw std::runtime_error("the file ends inside its section headers");
        if (std::memcmp(&file[header], ".rsrc\0\0\0", 8) == 0) resources = header;
    }
    if (!resources) throw std::runtime_error("the program has no resource section");
    const std::uint32_t start = Read32(file, resources + 20);
    if (start == 0 || start > file.size()) throw std::runtime_error("the resource section lies outside the file");
    const std::size_t padding = (kPage - start % kPage) % kPage;
    if (padding != 0) {
        // Every file offset at or after the section moves with it: each section's data, its
        // relocations and line numbers, and the symbol table, whose string table holds the
        // long section names (.debug_info and the like, in a program linked with -g).
        const auto moveIfAfter = [&](std::size_t pointer) {
            if (const std::uint32_t at = Read32(file, pointer); at >= start)
                Write32(file, pointer, at + static_cast<std::uint32_t>(padding));
        };
        for (std::uint32_t i = 0; i < headers.sectionCount; ++i)
            for (const std::size_t field : {20, 24, 28}) moveIfAfter(headers.sections + 40 * i + field);
        moveIfAfter(headers.symbolTable);
        file.insert(file.begin() + start, padding, 0);
    }
    Write32(file, headers.checksum, Checksum(file, headers.checksum));
    return padding;
}

}  // namespace oxu::tools
