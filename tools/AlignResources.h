#pragma once
// Moves a linked program's resource section, and what follows it in the file,
// to the next file offset that is a multiple of 4096, with zeros before it,
// and renews the header's checksum. Wine maps a section from the file only at
// such an offset and reads any other into memory at every start: for the
// installer, whose resources hold the payload, that was 4 MB and 12 ms of each
// start. Windows loads the program the same either way. A signed program or
// one with a debug directory (both record file offsets) is refused: the step
// comes between the link and the signature.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace oxu::tools {

// The bytes of padding put in, 0 when the section was aligned already; a
// runtime_error that says why when the program cannot be aligned.
std::size_t AlignResourceSection(std::vector<std::uint8_t>& file);

}  // namespace oxu::tools
