/*
 * Probes the target path of each manifest entry before unpacking, and turns the first refusal into
 * an exception whose text tells the user what to do.
 */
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
    // Reached for kNone, which the caller below filters out before it asks for a text.
    return {};
}

}  // namespace

void RefuseFilesInUse(FileSystem& fileSystem, ModuleResources& resources, ResHandle module, std::int32_t startId,
                      const std::string& folder) {
    const auto manifest = Manifest::Read(resources, module, startId);
    // Without a readable manifest there are no names to probe, so the check passes without a word.
    if (!manifest) return;
    manifest->ForEachEntry([&](const ManifestEntry& entry) {
        // Plain joining: "C:\OXU" without its final "\" would turn "a.dat" into "C:\OXUa.dat" and
        // probe the wrong file.
        const std::string path = folder + entry.name;
        // The exception leaves the walk at once, so one file is named even when several are
        // blocked.
        if (const WriteRefusal refusal = fileSystem.ProbeWriting(path); refusal != WriteRefusal::kNone)
            throw EInstallRefused(Why(refusal, "\"" + path + "\""));
        return true;
    });
}

}  // namespace oxu
