#include "payload/DeZLIB.h"

namespace oxu {

TDeZLIB::TDeZLIB(ModuleResources& resources, FileSystem& fileSystem) : resources_(resources), fileSystem_(fileSystem) {}

void TDeZLIB::SetStartID(std::int32_t value) {
    if (!FBusy) FStartID = value;
}

void TDeZLIB::SetResHandle(ResHandle value) {
    if (!FBusy) FResHandle = value;
}

void TDeZLIB::SetExtractDir(const std::string& value) {
    FExtractDir = value;
    if (!FExtractDir.empty() && FExtractDir.back() != '\\') FExtractDir += '\\';
}

}  // namespace oxu
