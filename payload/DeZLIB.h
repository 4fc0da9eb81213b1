#pragma once
// TDeZLIB: unpacks the payload (manifest strings and "ZLIB" streams in the
// module's resources) into one folder, with progress, next-file and
// file-exists events.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Callback.h"
#include "platform/FileSystem.h"
#include "platform/ModuleResources.h"
#include "platform/Outcome.h"

namespace oxu {

class TDeZLIB;
class DecompressionStream;
class Manifest;

using TDeZLibProgressEvent =
    Callback<void(TDeZLIB& Sender, const std::string& filename, std::int32_t filebyteswritten,
                       std::int32_t filebytes, std::int32_t totalbyteswritten, std::int32_t totalbytes)>;
using TFileExistsEvent = Callback<void(TDeZLIB& Sender, const std::string& filename, bool& Overwrite)>;
using TNextFileEvent = Callback<void(TDeZLIB& Sender, std::string& filename, bool& extractthisfile)>;
// Opens the file of that name for writing in the engine's place, or says why it cannot.
using TCreateFileEvent =
    Callback<Expected<std::unique_ptr<WritableFile>>(TDeZLIB& Sender, const std::string& filename)>;

class TDeZLIB {
public:
    TDeZLIB(ModuleResources& resources, FileSystem& fileSystem);

    std::int32_t StartID() const { return FStartID; }
    void SetStartID(std::int32_t value);
    ResHandle GetResHandle() const { return FResHandle; }
    void SetResHandle(ResHandle value);
    const std::string& ExtractDir() const { return FExtractDir; }
    void SetExtractDir(const std::string& value);
    bool OverwriteExisting() const { return FOverwriteExisting; }
    void SetOverwriteExisting(bool value) { FOverwriteExisting = value; }

    TDeZLibProgressEvent OnDeZLibProgress;
    TFileExistsEvent OnFileExists;
    TNextFileEvent OnNextFile;
    // Unassigned, each file is created at ExtractDir + its name; an install
    // writes through its transaction's staged files instead.
    TCreateFileEvent OnCreateFile;

    // Unpacks every payload file into ExtractDir, stopping at the first failure.
    Status Extract();
    // The same, from a manifest already read.
    Status Extract(const Manifest& manifest);

    bool Busy() const { return FBusy; }
    const std::string& FileName() const { return FFileName; }
    std::int32_t FileSize() const { return FFileSize; }
    std::int32_t BytesDone() const { return FBytesDone; }
    std::int32_t TotalSize() const { return FTotalSize; }

private:
    Status ExtractEntries(const Manifest& manifest);
    Status ExtractFile(ResHandle module, std::int32_t id);
    void DecompressProgress(DecompressionStream& Sender);
    std::string TargetPath() const { return FExtractDir + FFileName; }

    ModuleResources& resources_;
    FileSystem& fileSystem_;

    std::string FFileName;
    std::int32_t FFileSize = 0;
    std::int32_t FBytesDone = 0;
    std::int32_t FTotalSize = 0;
    std::int32_t FStartID = 25000;
    ResHandle FResHandle = 0;
    std::string FExtractDir;
    bool FOverwriteExisting = true;
    bool FBusy = false;
};

}  // namespace oxu
