#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace oxu {

// A module handle; 0 is the program's own module.
using ResHandle = std::intptr_t;

class ModuleResources {
public:
    virtual ~ModuleResources() = default;

    // LoadStringA through a 500-byte buffer: empty when missing, at most 499 bytes.
    virtual std::string LoadString(ResHandle module, int id) = 0;
    // The bytes of a resource of a named type and integer identifier; empty when missing.
    virtual std::optional<std::vector<std::uint8_t>> LoadResource(ResHandle module,
                                                                 const std::string& type, int id) = 0;
};

}  // namespace oxu
