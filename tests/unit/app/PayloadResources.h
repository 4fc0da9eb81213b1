#pragma once
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "platform/memory/MemoryResources.h"

namespace oxu {

struct PayloadFile {
    std::string name;
    std::vector<std::uint8_t> bytes;
};

// The manifest strings and "ZLIB" streams of the program's own payload.
inline void PutPayload(MemoryResources& resources, const std::vector<PayloadFile>& files, std::int32_t total) {
    resources.PutString(25000, std::to_string(total) + ";" + std::to_string(files.size()));
    for (std::size_t i = 0; i < files.size(); ++i) {
        const int id = 25001 + static_cast<int>(i);
        const auto& bytes = files[i].bytes;
        uLongf packedSize = compressBound(bytes.size());
        std::vector<std::uint8_t> packed(packedSize);
        EXPECT_EQ(compress2(packed.data(), &packedSize, bytes.data(), bytes.size(), 9), Z_OK);
        packed.resize(packedSize);
        resources.PutString(id, std::to_string(bytes.size()) + ";" + files[i].name);
        resources.PutResource("ZLIB", id, std::move(packed));
    }
}

}  // namespace oxu
