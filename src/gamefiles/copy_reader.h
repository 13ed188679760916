// A file of the search path read from its start, only as far as asked: a loose file, or an entry
// of an archive.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "gamefiles/cancelled.h"
#include "gamefiles/zip_entry_reader.h"
#include "platform/game_files.h"

namespace corvane::gamefiles {

class CopyReader {
public:
    explicit CopyReader(std::unique_ptr<platform::RandomAccessFile> looseFile);
    CopyReader(std::unique_ptr<platform::RandomAccessFile> archive, ZipEntryReader entry,
               std::uint64_t size);

    std::uint64_t Size() const { return size_; }
    // Makes Bytes() the file's first min(count, Size()) bytes, reading on where they end; false
    // when they cannot be read (an entry is checked against its sizes and CRC once its last byte
    // is read), or the work was cancelled.
    bool ReadTo(std::uint64_t count, const Cancelled& cancelled);
    std::vector<std::uint8_t>& Bytes() { return bytes_; }

private:
    std::unique_ptr<platform::RandomAccessFile> file_;
    std::optional<ZipEntryReader> entry_;  // none for a loose file
    std::uint64_t size_;
    std::vector<std::uint8_t> bytes_;
};

}  // namespace corvane::gamefiles
