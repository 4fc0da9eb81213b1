#pragma once
// The one way an entry's stream is read, for the unpacking and for the check
// of the whole payload alike.
#include <cstdint>

#include "payload/DecompressionStream.h"
#include "platform/FileSystem.h"

namespace oxu {

// Writes exactly `size` inflated bytes to `target`, 61440 at a time, then
// inflates the rest of the stream to its end, unwritten, so that no damage goes
// unnoticed that keeps the data well-formed. EReadError when the stream yields
// fewer bytes (or the size is negative), EWriteError when the target takes
// fewer, EDecompressionError for corrupt data, a wrong check value or a stream
// that does not end.
void CopyEntry(DecompressionStream& source, std::int32_t size, WritableFile& target);

}  // namespace oxu
