#pragma once
#include "payload/Manifest.h"
#include "platform/ModuleResources.h"
#include "platform/Outcome.h"

namespace oxu {

// The payload's manifest, read once, after the whole payload has been checked
// against its checksums: a damaged download fails before the first folder is
// made, so that it changes nothing.
Expected<Manifest> ReadSoundPayload(ModuleResources& resources, ResHandle module, std::int32_t startId);

}  // namespace oxu
