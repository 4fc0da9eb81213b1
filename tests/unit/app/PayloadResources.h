#pragma once
#include <string>
#include <vector>

#include "platform/memory/MemoryResources.h"
#include "tools/MemoryPayload.h"

namespace oxu {

struct PayloadFile {
    std::string name;
    std::vector<std::uint8_t> bytes;
};

// The program's own payload, as the payload builder writes it.
inline void PutPayload(MemoryResources& resources, const std::vector<PayloadFile>& files) {
    tools::MemoryPayloadSink sink(resources);
    tools::PayloadWriter writer(sink, 25000);
    for (const auto& file : files) writer.Add(file.name, file.bytes);
    writer.Finish();
}

}  // namespace oxu
