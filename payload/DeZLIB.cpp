#include "payload/DeZLIB.h"

#include "payload/CopyEntry.h"
#include "payload/DecompressionStream.h"
#include "payload/Manifest.h"
#include "payload/PayloadNames.h"

namespace oxu {

namespace {

Failure CannotCreate(const std::string& path) { return Failure(texts::TextId::kCannotCreateFile, path); }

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

Status TDeZLIB::Extract() {
    const auto manifest = Manifest::Read(resources_, FResHandle, FStartID);
    if (!manifest.ok()) return manifest.failure();
    return Extract(*manifest);
}

// FBusy stays set when a failure ends the run: StartID and ResHandle stay
// locked until a later run ends normally.
Status TDeZLIB::Extract(const Manifest& manifest) {
    FBusy = true;
    if (manifest.Present()) {
        FTotalSize = manifest.Total();
        if (Status done = ExtractEntries(manifest); !done.ok()) return done;
    }
    FBusy = false;
    return {};
}

Status TDeZLIB::ExtractEntries(const Manifest& manifest) {
    const ResHandle module = FResHandle;
    FBytesDone = 0;
    for (const ManifestEntry& entry : manifest.Entries()) {
        FFileSize = entry.size;
        FFileName = entry.name;

        bool extract = true;
        // Handlers are called through copies: one may replace an event while it runs.
        if (const auto onNextFile = OnNextFile) onNextFile(*this, FFileName, extract);
        if (extract) {
            if (!StaysInsideFolder(FFileName)) return CannotCreate(TargetPath());
            if (fileSystem_.FileExists(TargetPath()) && !FOverwriteExisting)
                if (const auto onFileExists = OnFileExists) onFileExists(*this, TargetPath(), extract);
        }
        // Counted before the file is begun, so that every progress sum within it fits.
        const auto done = CheckedAdd(FBytesDone, FFileSize);
        if (!done.ok()) return done.failure();
        if (extract)
            if (Status written = ExtractFile(module, entry.id); !written.ok()) return written;
        FBytesDone = *done;
    }
    return {};
}

Status TDeZLIB::ExtractFile(ResHandle module, std::int32_t id) {
    // Inflated where the resource lies, without a copy; a missing one reads as no input.
    const auto compressed = resources_.LoadResource(module, kStreamType, id).value_or(std::span<const std::uint8_t>());

    const std::string path = TargetPath();
    std::unique_ptr<WritableFile> file;
    if (const auto onCreateFile = OnCreateFile) {
        auto created = onCreateFile(*this, FFileName);
        if (!created.ok()) return created.failure();
        file = std::move(*created);
    } else {
        file = fileSystem_.CreateFile(path);
    }
    if (!file) return CannotCreate(path);

    DecompressionStream stream(compressed);
    if (const auto onProgress = OnDeZLibProgress) onProgress(*this, FFileName, 0, FFileSize, FBytesDone, FTotalSize);
    stream.OnProgress = [this](DecompressionStream& sender) { DecompressProgress(sender); };
    return CopyEntry(stream, FFileSize, *file);
}

void TDeZLIB::DecompressProgress(DecompressionStream& Sender) {
    const auto onProgress = OnDeZLibProgress;
    if (!onProgress) return;
    // Only FFileSize bytes are ever asked for, so the position fits.
    const auto written = static_cast<std::int32_t>(Sender.Position());
    onProgress(*this, FFileName, written, FFileSize, FBytesDone + written, FTotalSize);
}

}  // namespace oxu
