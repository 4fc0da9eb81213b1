#pragma once
// The free-space check before an install: the drive that the folder's first
// character names, asked once.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Drives.h"
#include "platform/Outcome.h"

namespace oxu {

inline constexpr std::int64_t kRequiredFreeBytes = 11000000;

struct SpaceVerdict {
    std::optional<std::string> root;  // "C:\", or none for the current drive
    std::int64_t freeBytes = -1;      // in full, without wrap-around; -1 when the drive cannot tell
    bool Enough() const { return freeBytes >= kRequiredFreeBytes; }
};

// The drive number is the upper-cased first character's code minus 64: "@"
// is the current drive, "C" drive 3. A character below "@" names none and
// fails with the range error. The folder must not be empty.
Expected<SpaceVerdict> CheckSpace(Drives& drives, std::string_view folder);

// Why a drive that could not tell its free space cannot be used, such as
// "there is no drive Q:"; nothing when the folder names no drive letter.
std::optional<std::string> WhyTheDriveCannotBeUsed(Drives& drives, const SpaceVerdict& verdict,
                                                   std::string_view folder);

}  // namespace oxu
