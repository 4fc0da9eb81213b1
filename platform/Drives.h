#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace oxu {

namespace drive {
inline constexpr unsigned kUnknown = 0;
inline constexpr unsigned kNoRootDir = 1;
inline constexpr unsigned kRemovable = 2;
inline constexpr unsigned kFixed = 3;
inline constexpr unsigned kRemote = 4;
inline constexpr unsigned kCdRom = 5;
inline constexpr unsigned kRamDisk = 6;
}  // namespace drive

struct DiskFreeSpace {
    std::uint32_t sectorsPerCluster = 0;
    std::uint32_t bytesPerSector = 0;
    std::uint32_t freeClusters = 0;
};

class Drives {
public:
    virtual ~Drives() = default;

    // GetDiskFreeSpace; no root means the current drive. Empty on failure.
    virtual std::optional<DiskFreeSpace> GetDiskFreeSpace(const std::optional<std::string>& root) = 0;
    // GetLogicalDriveStrings: roots each followed by NUL, one more NUL at the end.
    virtual std::uint32_t GetLogicalDriveStrings(std::uint32_t length, char* buffer) = 0;
    virtual unsigned GetDriveType(const std::string& root) = 0;
    // GetVolumeInformation's label; false on failure.
    virtual bool GetVolumeLabel(const std::string& root, std::string& label) = 0;
};

}  // namespace oxu
