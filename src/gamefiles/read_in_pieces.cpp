#include "gamefiles/read_in_pieces.h"

#include <algorithm>

namespace corvane::gamefiles {
namespace {

constexpr std::size_t kPiece = 1024 * 1024;  // read between two looks at `cancelled`

}  // namespace

std::optional<std::vector<std::uint8_t>> ReadInPieces(platform::RandomAccessFile& file,
                                                      std::uint64_t offset, std::size_t size,
                                                      const Cancelled& cancelled) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t done = 0; done < size;) {
        if (IsCancelled(cancelled)) return std::nullopt;
        const std::size_t piece = std::min(size - done, kPiece);
        file.ReadAt(offset + done, reinterpret_cast<char*>(&bytes[done]), piece);
        done += piece;
    }
    return bytes;
}

}  // namespace corvane::gamefiles
