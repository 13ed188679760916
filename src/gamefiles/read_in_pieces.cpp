#include "gamefiles/read_in_pieces.h"

#include <algorithm>

namespace corvane::gamefiles {
namespace {

constexpr std::size_t kPiece = 1024 * 1024;  // read between two looks at `cancelled`

}  // namespace

bool ReadInPieces(platform::RandomAccessFile& file, std::uint64_t offset,
                  std::span<std::uint8_t> into, const Cancelled& cancelled) {
    for (std::size_t done = 0; done < into.size();) {
        if (IsCancelled(cancelled)) return false;
        const std::size_t piece = std::min(into.size() - done, kPiece);
        file.ReadAt(offset + done, reinterpret_cast<char*>(&into[done]), piece);
        done += piece;
    }
    return true;
}

}  // namespace corvane::gamefiles
