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
        if (const WriteRefusal refusal = fileSystem.ProbeWriting(path); refusal != WriteRefusal::kNone)
            return Failure{Why(refusal, "\"" + path + "\"")};
    }
    return {};
}

}  // namespace oxu
