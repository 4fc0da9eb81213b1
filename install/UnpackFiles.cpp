#include "install/UnpackFiles.h"

#include "system/FileTransaction.h"

namespace oxu {

Status UnpackFiles(const InstallPlan& plan, TDeZLIB& engine, FileSystem& fileSystem) {
    FileTransaction files(fileSystem, plan.installDir, plan.madeFolders, plan.filesRights);
    engine.OnCreateFile = [&files](TDeZLIB&, const std::string& filename) { return files.Stage(filename); };
    engine.SetExtractDir(plan.installDir.Path());
    Status unpacked = engine.Extract(plan.payload);
    engine.OnCreateFile = nullptr;
    if (!unpacked.ok()) return unpacked;
    return files.Commit();
}

}  // namespace oxu
