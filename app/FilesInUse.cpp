#include "app/FilesInUse.h"

#include "payload/Manifest.h"
#include "platform/Exceptions.h"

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

void RefuseFilesInUse(FileSystem& fileSystem, ModuleResources& resources, ResHandle module, std::int32_t startId,
                      const std::string& folder) {
    const auto header = SplitManifestString(resources.LoadString(module, startId));
    if (!header) return;
    const std::int32_t count = StrToInt(header->rest);
    ForEachManifestEntry(resources, module, startId, count, [&](std::int32_t, const ManifestFields& entry) {
        const std::string path = folder + entry.rest;
        if (const WriteRefusal refusal = fileSystem.ProbeWriting(path); refusal != WriteRefusal::kNone)
            throw EInstallRefused(Why(refusal, "\"" + path + "\""));
        return true;
    });
}

}  // namespace oxu
