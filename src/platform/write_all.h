// The loop that hands a file's bytes to the system's write call.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/function_ref.h"
#include "platform/services.h"

namespace corvane::platform {

// Takes a piece of the bytes and returns how many of them were written; throws on failure.
using WritePiece = FunctionRef<std::size_t(std::string_view piece)>;

// Writes all bytes in pieces of at most maxPiece. Returns false as soon as a write reports success
// with nothing written, which would otherwise repeat for ever; the caller reports that failure.
bool WriteAll(std::string_view bytes, std::size_t maxPiece, const WritePiece& write);

// Writes what `file` reads, to its end, one read at a time, in a buffer of its own size whatever
// the file's; returns false as WriteAll does. A failed read throws.
bool CopyAll(InputFile& file, const WritePiece& write);

}  // namespace corvane::platform
