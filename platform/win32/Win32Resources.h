#pragma once
#include "platform/ModuleResources.h"

namespace oxu {

// String tables and typed resources of a loaded module; 0 is the program's own.
class Win32Resources : public ModuleResources {
public:
    std::string LoadString(ResHandle module, int id) override;
    std::optional<std::span<const std::uint8_t>> LoadResource(ResHandle module, const std::string& type,
                                                               int id) override;
};

}  // namespace oxu
