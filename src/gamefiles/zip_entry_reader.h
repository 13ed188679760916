// An entry of a zip archive read from its start, only as far as asked: a stored entry read, a
// deflated one inflated that far. Its sizes and CRC are checked once its last byte is out, as only
// the whole entry can be checked against them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "gamefiles/cancelled.h"
#include "gamefiles/zip_archive.h"
#include "platform/game_files.h"

namespace corvane::gamefiles {

class ZipEntryReader {
public:
    // nullopt when the entry is not readable, its local header does not match it, or it does not
    // lie within the archive. Throws FileError as the archive's reads do.
    static std::optional<ZipEntryReader> Open(platform::RandomAccessFile& archive,
                                              const ZipEntry& entry);
    ZipEntryReader(ZipEntryReader&&) noexcept;
    ZipEntryReader& operator=(ZipEntryReader&&) noexcept;
    ~ZipEntryReader();

    // Reads on into `bytes`, which holds what came out so far, until it holds the entry's first
    // min(count, size) bytes; false when they do not come out as the entry says, or the work was
    // cancelled. Throws FileError.
    bool ReadTo(std::vector<std::uint8_t>& bytes, std::uint64_t count, const Cancelled& cancelled);

private:
    struct Inflater;
    ZipEntryReader(platform::RandomAccessFile& archive, const ZipEntry& entry, std::uint64_t data);
    bool Finish(const std::vector<std::uint8_t>& bytes);

    platform::RandomAccessFile* archive_;
    ZipEntry entry_;
    std::uint64_t data_;  // where its data starts in the archive
    std::uint32_t crc_ = 0;
    std::unique_ptr<Inflater> inflater_;  // for a deflated entry
};

// The whole entry when it is at most kMaxEntrySize bytes, checked against its sizes and CRC;
// nullopt when it is larger, not readable, does not come out as it says, the archive cannot be
// read, or the work was cancelled.
std::optional<std::vector<std::uint8_t>> ReadZipEntry(platform::RandomAccessFile& archive,
                                                      const ZipEntry& entry,
                                                      const Cancelled& cancelled = {});

}  // namespace corvane::gamefiles
