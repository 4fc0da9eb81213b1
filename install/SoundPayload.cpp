#include "install/SoundPayload.h"

#include "payload/PayloadCheck.h"

namespace oxu {

namespace {

constexpr const char* kSetupProgramFile = "oxu-setup.exe";

// A wrong header or manifest belongs to no one file (empty): the setup program itself cannot be unpacked.
Failure Damaged(const std::string& name) {
    return Failure(texts::TextId::kDamagedSetup, name.empty() ? std::string(kSetupProgramFile) : name);
}

}  // namespace

Expected<Manifest> ReadSoundPayload(ModuleResources& resources, ResHandle module, std::int32_t startId) {
    if (!HeaderCountsTheChecksums(resources, module, startId)) return Damaged({});
    auto manifest = Manifest::Read(resources, module, startId);
    if (const auto damaged = FindDamage(resources, module, startId, manifest)) return Damaged(*damaged);
    return manifest;
}

}  // namespace oxu
