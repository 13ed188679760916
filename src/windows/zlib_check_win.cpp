// zlib's inflate refers to its own CRC-32 and Adler-32 for gzip and zlib streams, and so links in
// 10 KB of tables and unrolled loops that an archive's raw deflate never uses. corvane.exe is
// linked with -Wl,--wrap=crc32 and -Wl,--wrap=adler32, which send those references here: to the
// CRC-32 the archive reader checks entries with, and to the plain Adler-32 of RFC 1950.
#include <zlib.h>

#include <span>

#include "gamefiles/crc32.h"

extern "C" uLong __wrap_crc32(uLong crc, const Bytef* buf, uInt len) {
    if (!buf) return 0;  // zlib's way of asking for the initial value
    return corvane::gamefiles::Crc32(std::span<const std::uint8_t>(buf, len),
                                     static_cast<std::uint32_t>(crc));
}

extern "C" uLong __wrap_adler32(uLong adler, const Bytef* buf, uInt len) {
    if (!buf) return 1;  // the initial value
    constexpr uLong kBase = 65521;
    uLong a = adler & 0xFFFF, b = adler >> 16;
    for (uInt i = 0; i < len; ++i) {
        a = (a + buf[i]) % kBase;
        b = (b + a) % kBase;
    }
    return b << 16 | a;
}
