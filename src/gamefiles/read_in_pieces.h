// A long read of a game file, a piece at a time, so that cancelled work gives up soon.
#pragma once

#include <cstdint>
#include <span>

#include "gamefiles/cancelled.h"
#include "platform/game_files.h"

namespace corvane::gamefiles {

// Fills `into` with the bytes at `offset`; false once `cancelled` says so between two pieces.
// Throws FileError as the file's reads do.
bool ReadInPieces(platform::RandomAccessFile& file, std::uint64_t offset,
                  std::span<std::uint8_t> into, const Cancelled& cancelled);

}  // namespace corvane::gamefiles
