#pragma once
// A payload written into in-memory module resources, for the native tests and the fuzzer.
#include <vector>

#include "platform/memory/MemoryResources.h"
#include "tools/PayloadWriter.h"

namespace oxu::tools {

class MemoryPayloadSink : public PayloadSink {
public:
    explicit MemoryPayloadSink(MemoryResources& resources, ResHandle module = 0)
        : resources_(resources), module_(module) {}

    void PutString(std::int32_t id, const std::string& text) override { resources_.PutString(id, text, module_); }
    void PutResource(const std::string& type, std::int32_t id, std::span<const std::uint8_t> bytes) override {
        resources_.PutResource(type, id, std::vector<std::uint8_t>(bytes.begin(), bytes.end()), module_);
    }

private:
    MemoryResources& resources_;
    ResHandle module_;
};

}  // namespace oxu::tools
