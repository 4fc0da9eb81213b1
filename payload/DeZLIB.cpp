#include "payload/DeZLIB.h"

#include "payload/CopyEntry.h"
#include "payload/DecompressionStream.h"
#include "payload/Manifest.h"
#include "payload/PayloadNames.h"
#include "platform/Exceptions.h"

namespace oxu {

namespace {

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
    if (const auto manifest = Manifest::Read(resources_, FResHandle, FStartID)) {
        FTotalSize = manifest->Total();
        if (manifest->Count() > 0) ExtractEntries(*manifest);
    }
    FBusy = false;
}

void TDeZLIB::ExtractEntries(const Manifest& manifest) {
    const ResHandle module = FResHandle;
    FBytesDone = 0;
    manifest.ForEachEntry([&](const ManifestEntry& entry) {
        FFileSize = entry.size;
        FFileName = entry.name;

        bool extract = true;
        // Handlers are called through copies: one may replace an event while it runs.
        if (const auto onNextFile = OnNextFile) onNextFile(*this, FFileName, extract);
        if (extract) {
            if (!StaysInsideFolder(FFileName)) CannotCreate(TargetPath());
            if (fileSystem_.FileExists(TargetPath()) && !FOverwriteExisting)
                if (const auto onFileExists = OnFileExists) onFileExists(*this, TargetPath(), extract);
        }
        if (extract) ExtractFile(module, entry.id);
        FBytesDone = CheckedAdd(FBytesDone, FFileSize);
        return true;
    });
}

void TDeZLIB::ExtractFile(ResHandle module, std::int32_t id) {
    // Inflated where the resource lies, without a copy; a missing one reads as no input.
    const auto compressed = resources_.LoadResource(module, kStreamType, id).value_or(std::span<const std::uint8_t>());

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
