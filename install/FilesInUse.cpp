#include "install/FilesInUse.h"

namespace oxu {

namespace {

std::string Why(WriteRefusal refusal, const std::string& quotedPath) {
    switch (refusal) {
        case WriteRefusal::kInUse:
            return quotedPath + " is in use by another program. Close OXU and its level editor, then click \"Install\" again.";
        case WriteRefusal::kReadOnly:
            return quotedPath + " is read-only. Clear its read-only attribute or choose another folder, then click "
                                "\"Install\" again.";
        case WriteRefusal::kAccessDenied:
            return "Access to " + quotedPath + " is denied. Choose another folder, or run the setup program as an "
                                               "administrator.";
        case WriteRefusal::kNone:
            break;
    }
    return {};
}

}  // namespace

Status RefuseFilesInUse(FileSystem& fileSystem, const InstallPlan& plan) {
    for (const ManifestEntry& entry : plan.payload.Entries()) {
        const std::string path = plan.installDir / entry.name;
        // A folder where a file belongs would stop the unpacking half-way.
        if (const auto facts = fileSystem.Inspect(path); facts && facts->exists && (facts->attributes & kAttrDirectory))
            return Failure{"\"" + path + "\" is a folder, where the setup program puts a file of that name. Move the "
                           "folder away or choose another folder, then click \"Install\" again."};
        if (const WriteRefusal refusal = fileSystem.ProbeWriting(path); refusal != WriteRefusal::kNone)
            return Failure{Why(refusal, "\"" + path + "\"")};
    }
    return {};
}

}  // namespace oxu
