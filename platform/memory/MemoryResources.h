/*
 * The Put calls fill two maps that the ModuleResources overrides read, so a resource can be set up
 * or taken away between two reads.
 */
#pragma once
// Module resources in memory: string tables and typed resources per module.
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/ModuleResources.h"

namespace oxu {

class MemoryResources : public ModuleResources {
public:
    void PutString(int id, std::string text, ResHandle module = 0);
    void PutResource(const std::string& type, int id, std::vector<std::uint8_t> bytes, ResHandle module = 0);
    void RemoveResource(const std::string& type, int id, ResHandle module = 0);

    std::string LoadString(ResHandle module, int id) override;
    std::optional<std::span<const std::uint8_t>> LoadResource(ResHandle module, const std::string& type,
                                                               int id) override;

private:
    // Module 0, the default of the Put calls, is a key like any other and no fallback: a lookup
    // under another module does not find it.
    std::map<std::pair<ResHandle, int>, std::string> strings_;
    std::map<std::tuple<ResHandle, std::string, int>, std::vector<std::uint8_t>> resources_;
};

}  // namespace oxu
