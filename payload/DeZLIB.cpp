#include "payload/DeZLIB.h"

#include <algorithm>
#include <vector>

#include "payload/CopyEntry.h"
#include "payload/DecompressionStream.h"
#include "payload/Manifest.h"
#include "platform/Exceptions.h"
#include "system/LoadResourceToStream.h"

namespace oxu {

namespace {

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// A manifest name is a path below the target folder: it may not start at a
// root or a drive, nor climb out with "..".
bool StaysInsideFolder(const std::string& name) {
    if (!name.empty() && (name[0] == '\\' || name[0] == '/')) return false;
    if (name.size() >= 2 && IsAsciiLetter(name[0]) && name[1] == ':') return false;
    std::size_t start = 0;
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find_first_of("\\/", start), name.size());
        if (name.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

[[noreturn]] void CannotCreate(const std::string& path) {
    throw EFCreateError("Cannot create file \"" + path + "\"");
}

}  // namespace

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

// FBusy stays set when an exception leaves: StartID and ResHandle stay locked
// until a later run ends normally.
void TDeZLIB::Extract() {
    FBusy = true;
    const ResHandle module = FResHandle;
    if (const auto header = SplitManifestString(resources_.LoadString(module, FStartID))) {
        FTotalSize = StrToInt(header->number);
        const std::int32_t count = StrToInt(header->rest);
        if (count > 0) ExtractEntries(module, count);
    }
    FBusy = false;
}

void TDeZLIB::ExtractEntries(ResHandle module, std::int32_t count) {
    FBytesDone = 0;
    ForEachManifestEntry(resources_, module, FStartID, count, [&](std::int32_t id, const ManifestFields& entry) {
        FFileSize = StrToInt(entry.number);
        FFileName = entry.rest;

        bool extract = true;
        // Handlers are called through copies: one may replace an event while it runs.
        if (const auto onNextFile = OnNextFile) onNextFile(*this, FFileName, extract);
        if (extract) {
            if (!StaysInsideFolder(FFileName)) CannotCreate(TargetPath());
            if (fileSystem_.FileExists(TargetPath()) && !FOverwriteExisting)
                if (const auto onFileExists = OnFileExists) onFileExists(*this, TargetPath(), extract);
        }
        if (extract) ExtractFile(module, id);
        FBytesDone = CheckedAdd(FBytesDone, FFileSize);
        return true;
    });
}

void TDeZLIB::ExtractFile(ResHandle module, std::int32_t id) {
    std::vector<std::uint8_t> compressed;
    LoadResourceToStream(resources_, module, kStreamType, compressed, id);

    const std::string path = TargetPath();
    const auto file = fileSystem_.CreateFile(path);
    if (!file) CannotCreate(path);

    DecompressionStream stream(compressed);
    if (const auto onProgress = OnDeZLibProgress) onProgress(*this, FFileName, 0, FFileSize, FBytesDone, FTotalSize);
    stream.OnProgress = [this](DecompressionStream& sender) { DecompressProgress(sender); };
    CopyEntry(stream, FFileSize, *file);
}

void TDeZLIB::DecompressProgress(DecompressionStream& Sender) {
    const auto onProgress = OnDeZLibProgress;
    if (!onProgress) return;
    // Only FFileSize bytes are ever asked for, so the position fits.
    const auto written = static_cast<std::int32_t>(Sender.Position());
    onProgress(*this, FFileName, written, FFileSize, CheckedAdd(FBytesDone, written), FTotalSize);
}

}  // namespace oxu
