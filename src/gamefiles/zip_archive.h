// The zip archives the game keeps its files in: the central directory is read in pieces, keeping
// only the entries asked for, and later each entry on its own. Stored and deflated entries; no
// zip64, no encryption, no spanning.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gamefiles/cancelled.h"
#include "platform/game_files.h"

namespace corvane::gamefiles {

inline constexpr std::uint32_t kMaxEntrySize = 16 * 1024 * 1024;

struct ZipEntry {
    std::string name;  // folded, see name.h
    std::uint64_t localHeader = 0;
    std::uint64_t dataLimit = 0;  // where the central directory starts: no entry reaches it
    std::uint32_t compressedSize = 0;
    std::uint32_t size = 0;
    std::uint32_t crc = 0;
    std::uint16_t method = 0;
    // False for an entry the game finds but that cannot be read here: encrypted, zip64, over
    // kMaxEntrySize, or of another method.
    bool readable = false;
};

// Whether an entry of that folded name is wanted.
using NameFilter = std::function<bool(std::string_view folded)>;

// The entries of the archive that `wanted` accepts (all when it is empty), in directory order,
// leaving out folders and names holding "..". nullopt when the archive itself is unusable (no end
// record, zip64, spanning, a directory that does not fit or does not parse), cannot be read, or
// the work was cancelled.
std::optional<std::vector<ZipEntry>> ReadZipDirectory(platform::RandomAccessFile& archive,
                                                      const NameFilter& wanted = {},
                                                      const Cancelled& cancelled = {});

// The entry's bytes, checked against its sizes and CRC; nullopt when it is not readable, they do
// not match, the entry does not lie within the archive, the archive cannot be read, or the work
// was cancelled.
std::optional<std::vector<std::uint8_t>> ReadZipEntry(platform::RandomAccessFile& archive,
                                                      const ZipEntry& entry,
                                                      const Cancelled& cancelled = {});

}  // namespace corvane::gamefiles
