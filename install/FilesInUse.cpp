/*
 * Checks the payload's target paths in manifest order and returns a failure for the first one that
 * cannot be written, or success after the last; obstacles behind the first go unreported.
 */
#include "install/FilesInUse.h"

namespace oxu {

namespace {

texts::TextId Why(WriteRefusal refusal) {
    switch (refusal) {
        case WriteRefusal::kInUse: return texts::TextId::kFileInUse;
        case WriteRefusal::kReadOnly: return texts::TextId::kFileReadOnly;
        case WriteRefusal::kAccessDenied:
        // RefuseFilesInUse calls this only for an actual refusal, so kNone never gets the
        // access-denied text.
        case WriteRefusal::kNone: break;
    }
    return texts::TextId::kFileAccessDenied;
}

}  // namespace

Status RefuseFilesInUse(FileSystem& fileSystem, const InstallPlan& plan) {
    for (const ManifestEntry& entry : plan.payload.Entries()) {
        const std::string path = plan.installDir / entry.name;
        // A folder where a file belongs would stop the unpacking half-way.
        if (const auto facts = fileSystem.Inspect(path); facts && facts->exists && (facts->attributes & kAttrDirectory))
            return Failure(texts::TextId::kFolderWherePayloadFile, path);
        if (const WriteRefusal refusal = fileSystem.ProbeWriting(path); refusal != WriteRefusal::kNone)
            return Failure(Why(refusal), path);
    }
    return {};
}

}  // namespace oxu
