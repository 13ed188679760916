#include "gamefiles/copy_reader.h"

#include <algorithm>
#include <span>

#include "gamefiles/read_in_pieces.h"

namespace corvane::gamefiles {

CopyReader::CopyReader(std::unique_ptr<platform::RandomAccessFile> looseFile)
    : file_(std::move(looseFile)), size_(file_->Size()) {}

CopyReader::CopyReader(std::unique_ptr<platform::RandomAccessFile> archive, ZipEntryReader entry,
                       std::uint64_t size)
    : file_(std::move(archive)), entry_(std::move(entry)), size_(size) {}

bool CopyReader::ReadTo(std::uint64_t count, const Cancelled& cancelled) {
    try {
        if (entry_) return entry_->ReadTo(bytes_, count, cancelled);
        const std::size_t done = bytes_.size();
        const auto end = static_cast<std::size_t>(std::min(count, size_));
        if (end <= done) return true;
        bytes_.reserve(end);
        bytes_.resize(end);
        return ReadInPieces(*file_, done, std::span(bytes_).subspan(done), cancelled);
    } catch (const platform::FileError&) {
        return false;
    }
}

}  // namespace corvane::gamefiles
