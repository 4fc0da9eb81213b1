#pragma once
// The one way an entry's stream is read, for the unpacking and for the check
// of the whole payload alike.
#include <cstdint>

#include "payload/DecompressionStream.h"
#include "platform/FileSystem.h"
#include "platform/Outcome.h"

namespace oxu {

// Writes exactly `size` inflated bytes to `target`, 61440 at a time, then
// inflates the rest of the stream to its end, unwritten, so that no damage goes
// unnoticed that keeps the data well-formed. Fails with "Stream read error" when
// the stream yields fewer bytes (or the size is negative), "Stream write error"
// when the target takes fewer, and "error" for corrupt data, a wrong check
// value or a stream that does not end.
Status CopyEntry(DecompressionStream& source, std::int32_t size, WritableFile& target);

}  // namespace oxu
