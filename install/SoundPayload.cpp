#include "install/SoundPayload.h"

#include "payload/PayloadCheck.h"

namespace oxu {

namespace {

constexpr const char* kSetupProgramFile = "oxu-setup.exe";

}  // namespace

Expected<Manifest> ReadSoundPayload(ModuleResources& resources, ResHandle module, std::int32_t startId) {
    auto manifest = Manifest::Read(resources, module, startId);
    const auto damaged = FindDamage(resources, module, startId, manifest);
    if (!damaged) return manifest;
    // A wrong header belongs to no one file: the setup program itself cannot be unpacked.
    const std::string name = damaged->empty() ? kSetupProgramFile : *damaged;
    return Failure{"The setup program is damaged (\"" + name + "\" cannot be unpacked). Download it again."};
}

}  // namespace oxu
