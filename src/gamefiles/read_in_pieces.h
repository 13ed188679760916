// A long read of a game file, a piece at a time, so that cancelled work gives up soon.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "gamefiles/cancelled.h"
#include "platform/game_files.h"

namespace corvane::gamefiles {

// The `size` bytes at `offset`; nullopt once `cancelled` says so between two pieces. Throws
// FileError as the file's reads do.
std::optional<std::vector<std::uint8_t>> ReadInPieces(platform::RandomAccessFile& file,
                                                      std::uint64_t offset, std::size_t size,
                                                      const Cancelled& cancelled);

}  // namespace corvane::gamefiles
