// inflate refers to crc32 for gzip streams only, and inflateInit never takes
// one: its streams carry the zlib wrapper, checked with adler32. Defining the
// symbol here keeps zlib's CRC code and tables (about 8 KiB) out of the
// program; should a gzip stream ever be inflated, the program stops rather
// than accept data it did not check.
#include <zlib.h>

#include <cstdlib>

extern "C" uLong ZEXPORT crc32(uLong, const Bytef*, uInt) { std::abort(); }
