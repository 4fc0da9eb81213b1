/*
 * Turns a folder's first character into a drive root, asks for that drive's free space, and words
 * the reason when the query failed. WhyTheDriveCannotBeUsed works from the verdict that CheckSpace
 * returns.
 */
#include "install/FreeSpace.h"

#include <limits>

#include "platform/Text.h"

namespace oxu {

namespace {

std::int64_t FreeBytes(const std::optional<DiskFreeSpace>& space) {
    if (!space) return -1;
    constexpr auto kMost = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    const std::uint64_t clusterBytes = std::uint64_t{space->sectorsPerCluster} * space->bytesPerSector;
    // Dividing tests for overflow without causing it: a product beyond the signed 64-bit maximum
    // is reported as that maximum, and zero free clusters skip the division.
    if (space->freeClusters != 0 && clusterBytes > kMost / space->freeClusters) return static_cast<std::int64_t>(kMost);
    return static_cast<std::int64_t>(clusterBytes * space->freeClusters);
}

}  // namespace

Expected<SpaceVerdict> CheckSpace(Drives& drives, std::string_view folder) {
    // For "c:\Games", 'C' is 67, which gives 3 and the root "C:\".
    const int driveNumber = static_cast<unsigned char>(AsciiUpper(folder.front())) - 64;
    if (driveNumber < 0) return Failure(texts::TextId::kRangeCheckError);
    SpaceVerdict verdict;
    if (driveNumber != 0) verdict.root = std::string{static_cast<char>(driveNumber + 64), ':', '\\'};
    verdict.freeBytes = FreeBytes(drives.GetDiskFreeSpace(verdict.root));
    return verdict;
}

std::optional<std::string> WhyTheDriveCannotBeUsed(Drives& drives, const SpaceVerdict& verdict,
                                                   std::string_view folder) {
    // A full drive has 0 free bytes, not -1, so it gets no explanation here.
    if (verdict.freeBytes >= 0 || !verdict.root || folder.size() < 2 || folder[1] != ':') return std::nullopt;
    const std::string_view letter = std::string_view(*verdict.root).substr(0, 2);
    if (drives.GetDriveType(*verdict.root) == drive::kNoRootDir) return "there is no drive " + std::string(letter) + ".";
    return "drive " + std::string(letter) + " is not ready.";
}

}  // namespace oxu
