#include "gamefiles/zip_entry_reader.h"

#include <zlib.h>

#include <algorithm>
#include <span>

#include "gamefiles/crc32.h"
#include "gamefiles/little_endian.h"
#include "gamefiles/read_in_pieces.h"

namespace corvane::gamefiles {
namespace {

constexpr std::uint32_t kLocalFileHeader = 0x04034B50;
constexpr std::size_t kLocalHeaderSize = 30;  // before the name and extra field
constexpr std::uint16_t kFlagDataDescriptor = 0x0008;
constexpr std::size_t kInputChunk = 64 * 1024;
constexpr std::size_t kOutputChunk = 1024 * 1024;  // made between two looks at `cancelled`

struct LocalHeader {
    std::uint16_t flags, method;
    std::uint32_t crc, compressedSize, size;
    std::uint64_t dataOffset;  // from the header's own start
};

std::optional<LocalHeader> ParseLocalHeader(const std::uint8_t* p) {
    if (ReadU32(p) != kLocalFileHeader) return std::nullopt;
    return LocalHeader{ReadU16(p + 6),  ReadU16(p + 8),
                       ReadU32(p + 14), ReadU32(p + 18),
                       ReadU32(p + 22), kLocalHeaderSize + ReadU16(p + 26) + ReadU16(p + 28)};
}

bool Matches(const LocalHeader& local, const ZipEntry& entry) {
    if ((local.flags & kFlagEncrypted) || local.method != entry.method) return false;
    // With a data descriptor the sizes and CRC follow the data; the directory's are used.
    return (local.flags & kFlagDataDescriptor) ||
           (local.crc == entry.crc && local.compressedSize == entry.compressedSize &&
            local.size == entry.size);
}

}  // namespace

// The inflate stream, kept from one read to the next, and ended however the reading ends.
struct ZipEntryReader::Inflater {
    Inflater(platform::RandomAccessFile& archive, std::uint64_t data, std::uint32_t compressedSize)
        : file(archive), at(data), left(compressedSize) {
        ready = inflateInit2(&stream, -MAX_WBITS) == Z_OK;
    }
    ~Inflater() {
        if (ready) inflateEnd(&stream);
    }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    // Inflates into `out` until it is full or the stream ends; false when the stream is damaged,
    // its input ends early, or the work was cancelled. `ended` tells whether the stream ended.
    bool Fill(std::span<std::uint8_t> out, const Cancelled& cancelled) {
        stream.next_out = out.data();
        for (std::size_t made = 0; made < out.size();) {
            if (IsCancelled(cancelled)) return false;
            Feed();
            const auto room = static_cast<uInt>(std::min(out.size() - made, kOutputChunk));
            stream.avail_out = room;
            const int result = inflate(&stream, Z_NO_FLUSH);
            made += room - stream.avail_out;
            if (result == Z_STREAM_END) {
                ended = true;
                return true;
            }
            // Z_BUF_ERROR: no way on, as the input ended early.
            if (result != Z_OK) return false;
        }
        return true;
    }

    // Gives the stream its next piece of input once it has used the last.
    void Feed() {
        if (stream.avail_in != 0 || left == 0) return;
        const auto piece = static_cast<std::uint32_t>(std::min<std::size_t>(kInputChunk, left));
        input.resize(std::max<std::size_t>(input.size(), piece));
        file.ReadAt(at, reinterpret_cast<char*>(input.data()), piece);
        at += piece;
        left -= piece;
        stream.next_in = input.data();
        stream.avail_in = piece;
    }

    platform::RandomAccessFile& file;
    std::uint64_t at;    // the next compressed byte in the file
    std::uint32_t left;  // compressed bytes not yet read
    std::vector<std::uint8_t> input;
    z_stream stream{};
    bool ready = false, ended = false;
};

ZipEntryReader::ZipEntryReader(platform::RandomAccessFile& archive, const ZipEntry& entry,
                               std::uint64_t data)
    : archive_(&archive), entry_(entry), data_(data) {
    if (entry.method == kMethodDeflated) {
        inflater_ = std::make_unique<Inflater>(archive, data, entry.compressedSize);
    }
}

ZipEntryReader::ZipEntryReader(ZipEntryReader&&) noexcept = default;
ZipEntryReader& ZipEntryReader::operator=(ZipEntryReader&&) noexcept = default;
ZipEntryReader::~ZipEntryReader() = default;

std::optional<ZipEntryReader> ZipEntryReader::Open(platform::RandomAccessFile& archive,
                                                   const ZipEntry& entry) {
    if (!entry.readable) return std::nullopt;
    if (entry.dataLimit > archive.Size() || entry.localHeader > entry.dataLimit ||
        entry.dataLimit - entry.localHeader < kLocalHeaderSize) {
        return std::nullopt;
    }
    std::uint8_t header[kLocalHeaderSize];
    archive.ReadAt(entry.localHeader, reinterpret_cast<char*>(header), kLocalHeaderSize);
    const std::optional<LocalHeader> local = ParseLocalHeader(header);
    if (!local || !Matches(*local, entry)) return std::nullopt;
    const std::uint64_t data = entry.localHeader + local->dataOffset;
    if (data > entry.dataLimit || entry.dataLimit - data < entry.compressedSize) {
        return std::nullopt;
    }
    ZipEntryReader reader(archive, entry, data);
    if (reader.inflater_ && !reader.inflater_->ready) return std::nullopt;
    return reader;
}

bool ZipEntryReader::ReadTo(std::vector<std::uint8_t>& bytes, std::uint64_t count,
                            const Cancelled& cancelled) {
    const auto end = static_cast<std::size_t>(std::min<std::uint64_t>(count, entry_.size));
    const std::size_t done = bytes.size();
    if (end <= done) return done < entry_.size || Finish(bytes);
    bytes.reserve(end);
    bytes.resize(end);
    const std::span<std::uint8_t> out = std::span(bytes).subspan(done);
    if (inflater_) {
        if (!inflater_->Fill(out, cancelled)) return false;
        if (inflater_->ended && inflater_->stream.total_out != end) return false;
    } else if (!ReadInPieces(*archive_, data_ + done, out, cancelled)) {
        return false;
    }
    crc_ = Crc32(out, crc_);
    return end < entry_.size || Finish(bytes);
}

// The whole entry is out: a deflated one's stream ends here, with its last compressed byte.
bool ZipEntryReader::Finish(const std::vector<std::uint8_t>& bytes) {
    if (inflater_) {
        Inflater& inflater = *inflater_;
        if (!inflater.ended) {
            std::uint8_t beyond = 0;
            // True once the stream ends or makes a byte beyond its size, which the count tells.
            if (!inflater.Fill(std::span(&beyond, 1), {}) ||
                inflater.stream.total_out != bytes.size()) {
                return false;
            }
        }
        if (inflater.stream.avail_in != 0 || inflater.left != 0) return false;
    }
    return crc_ == entry_.crc;
}

std::optional<std::vector<std::uint8_t>> ReadZipEntry(platform::RandomAccessFile& archive,
                                                      const ZipEntry& entry,
                                                      const Cancelled& cancelled) {
    if (entry.size > kMaxEntrySize) return std::nullopt;
    try {
        std::optional<ZipEntryReader> reader = ZipEntryReader::Open(archive, entry);
        std::vector<std::uint8_t> bytes;
        if (!reader || !reader->ReadTo(bytes, entry.size, cancelled)) return std::nullopt;
        return bytes;
    } catch (const platform::FileError&) {
        return std::nullopt;
    }
}

}  // namespace corvane::gamefiles
