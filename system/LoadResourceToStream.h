#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ModuleResources.h"

namespace oxu {

// Appends the bytes of a module resource of a named type and integer
// identifier to the stream (a fresh stream's position is its end).
// False when the resource is missing.
bool LoadResourceToStream(ModuleResources& resources, ResHandle module, const std::string& typeName,
                          std::vector<std::uint8_t>& stream, int id);

}  // namespace oxu
