// The zip archives the game keeps its files in: the central directory is read in pieces, whatever
// its size, keeping only the entries asked for; each entry is read later on its own
// (zip_entry_reader.h). Stored and deflated entries; no zip64, no encryption, no spanning.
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

// The most of an entry read whole.
inline constexpr std::uint32_t kMaxEntrySize = 16 * 1024 * 1024;
inline constexpr std::uint16_t kMethodStored = 0;
inline constexpr std::uint16_t kMethodDeflated = 8;
inline constexpr std::uint16_t kFlagEncrypted = 0x0001;

struct ZipEntry {
    std::string name;  // folded, see name.h
    std::uint64_t localHeader = 0;
    std::uint64_t dataLimit = 0;  // where the central directory starts: no entry reaches it
    std::uint32_t compressedSize = 0;
    std::uint32_t size = 0;
    std::uint32_t crc = 0;
    std::uint16_t method = 0;
    // False for an entry the game finds but that cannot be read here: encrypted, zip64, of
    // another method, or deflated to more than deflate can make of its compressed size.
    bool readable = false;
};

// Whether an entry of that folded name is wanted.
using NameFilter = platform::FunctionRef<bool(std::string_view folded)>;

// The entries of the archive that `wanted` accepts (all when it is empty), in directory order,
// leaving out folders and names holding "..". nullopt when the archive itself is unusable (no end
// record, a zip64 end locator, spanning, a directory that does not fit or does not parse), cannot
// be read, or the work was cancelled.
std::optional<std::vector<ZipEntry>> ReadZipDirectory(platform::RandomAccessFile& archive,
                                                      const NameFilter& wanted = {},
                                                      const Cancelled& cancelled = {});

}  // namespace corvane::gamefiles
