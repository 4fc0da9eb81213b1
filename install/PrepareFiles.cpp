/*
 * Orders the steps so that a refusal costs as little as possible, with the payload read before the
 * disk is touched. From MakePath on, a failure takes back the folders made: `made` holds their
 * list until the plan takes it over.
 */
#include "install/PrepareFiles.h"

#include "install/FilesInUse.h"
#include "install/SoundPayload.h"
#include "system/MakePath.h"

namespace oxu {

namespace {

// The caller gets the failure that led here, whatever the removal comes to.
Failure RemovingTheFoldersMade(FileSystem& fileSystem, const std::vector<Folder>& made, Failure failure) {
    RemoveMadeFolders(fileSystem, made);
    return failure;
}

}  // namespace

Expected<InstallPlan> PrepareFiles(FileSystem& fileSystem, Registry& registry, ModuleResources& resources, ResHandle module,
                                   std::int32_t startId, const std::string& folder, const Folder& programFiles,
                                   RecoveryReport& recovered) {
    auto payload = ReadSoundPayload(resources, module, startId);
    if (!payload.ok()) return payload.failure();
    auto made = MakePath(fileSystem, folder, programFiles);
    if (!made.ok()) return made.failure();
    // Settled before the check for files in use, which then sees the folder as the recovery left
    // it.
    const auto recovery = FinishOrUndoInterrupted(fileSystem, registry, made->reached);
    if (!recovery.ok()) return RemovingTheFoldersMade(fileSystem, made->made, recovery.failure());
    recovered = *recovery;
    InstallPlan plan = PlanFiles(std::move(*payload), std::move(*made), programFiles);
    if (Status free = RefuseFilesInUse(fileSystem, plan); !free.ok())
        return RemovingTheFoldersMade(fileSystem, plan.madeFolders, free.failure());
    return plan;
}

}  // namespace oxu
