#include "install/PrepareFiles.h"

#include "install/FilesInUse.h"
#include "install/SoundPayload.h"
#include "system/MakePath.h"

namespace oxu {

Expected<InstallPlan> PrepareFiles(FileSystem& fileSystem, ModuleResources& resources, ResHandle module,
                                   std::int32_t startId, const std::string& folder) {
    auto payload = ReadSoundPayload(resources, module, startId);
    if (!payload.ok()) return payload.failure();
    auto reached = MakePath(fileSystem, folder);
    if (!reached.ok()) return reached.failure();
    InstallPlan plan = PlanFiles(std::move(*payload), std::move(*reached));
    if (Status free = RefuseFilesInUse(fileSystem, plan); !free.ok()) return free.failure();
    return plan;
}

}  // namespace oxu
