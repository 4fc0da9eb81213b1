/*
 * Points the engine at the plan's folder and has the transaction open each file.
 */
#include "install/UnpackFiles.h"

namespace oxu {

Status UnpackFiles(const InstallPlan& plan, TDeZLIB& engine, FileTransaction& files) {
    engine.OnCreateFile = [&files](TDeZLIB&, const std::string& filename) { return files.Stage(filename); };
    engine.SetExtractDir(plan.installDir.Path());
    Status unpacked = engine.Extract(plan.payload);
    // Cleared after a failure too: the handler refers to `files`.
    engine.OnCreateFile = nullptr;
    return unpacked;
}

}  // namespace oxu
