#include "gamefiles/zip_archive.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "gamefiles/little_endian.h"
#include "gamefiles/name.h"

namespace corvane::gamefiles {
namespace {

// The records' signatures.
constexpr std::uint32_t kCentralFileHeader = 0x02014B50;
constexpr std::uint32_t kEndOfCentralDirectory = 0x06054B50;
constexpr std::uint32_t kZip64EndLocator = 0x07064B50;

constexpr std::size_t kEndRecordSize = 22;
constexpr std::size_t kZip64LocatorSize = 20;
constexpr std::size_t kMaxCommentSize = 0xFFFF;
constexpr std::size_t kCentralRecordSize = 46;  // before the name, extra field and comment
constexpr std::size_t kReadChunk = 64 * 1024;
// The first read of an archive, at its end: the end record, and the directory of a small one.
constexpr std::size_t kShortTail = 4096;
// Deflate expands at most about 1032 to 1: a larger claim is a wrong size, found before any
// buffer is made for it.
constexpr std::uint64_t kMaxInflateRatio = 1032;
constexpr std::uint32_t kZip64Marker = 0xFFFFFFFF;

constexpr std::uint16_t kFlagStrongEncryption = 0x0040;
constexpr std::uint16_t kFlagMaskedDirectory = 0x2000;

std::vector<std::uint8_t> ReadBytes(platform::RandomAccessFile& file, std::uint64_t offset,
                                    std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    if (size > 0) file.ReadAt(offset, reinterpret_cast<char*>(bytes.data()), size);
    return bytes;
}

struct EndRecord {
    std::uint16_t disk, directoryDisk, entriesOnDisk, entries, commentSize;
    std::uint32_t directorySize, directoryOffset;
};

EndRecord ParseEndRecord(const std::uint8_t* p) {
    return {ReadU16(p + 4),  ReadU16(p + 6),  ReadU16(p + 8), ReadU16(p + 10),
            ReadU16(p + 20), ReadU32(p + 12), ReadU32(p + 16)};
}

struct Directory {
    std::uint64_t start = 0;  // where the central directory is in the file
    std::uint64_t size = 0;
    std::uint64_t shift = 0;  // bytes before the archive proper, as in a self-extracting one
    std::uint16_t count = 0;
};

// The directory the end record at tail[at] describes; nullopt when the archive is unusable.
std::optional<Directory> JudgeEndRecord(const std::vector<std::uint8_t>& tail, std::size_t at,
                                        std::uint64_t tailStart) {
    // A zip64 locator just before the end record: the archive needs zip64.
    if (at >= kZip64LocatorSize && ReadU32(&tail[at - kZip64LocatorSize]) == kZip64EndLocator) {
        return std::nullopt;
    }
    // Without one, 65,535 entries are just as many: the game reads them all.
    const EndRecord end = ParseEndRecord(&tail[at]);
    if (end.directorySize == kZip64Marker || end.directoryOffset == kZip64Marker) {
        return std::nullopt;
    }
    if (end.disk != 0 || end.directoryDisk != 0 || end.entriesOnDisk != end.entries) {
        return std::nullopt;
    }
    const std::uint64_t endAt = tailStart + at;
    const std::uint64_t reach = std::uint64_t{end.directoryOffset} + end.directorySize;
    if (reach > endAt) return std::nullopt;
    Directory directory;
    directory.shift = endAt - reach;
    directory.start = directory.shift + end.directoryOffset;
    directory.size = end.directorySize;
    directory.count = end.entries;
    return directory;
}

bool IsEndRecord(const std::vector<std::uint8_t>& tail, std::size_t at) {
    return ReadU32(&tail[at]) == kEndOfCentralDirectory &&
           at + kEndRecordSize + ReadU16(&tail[at + 20]) <= tail.size();
}

// The last bytes of the archive, read once: the end record, and often the whole directory.
struct Tail {
    std::vector<std::uint8_t> bytes;
    std::uint64_t start = 0;  // in the file
};

// Where the end record lies in the tail, searched back from its end.
std::optional<std::size_t> EndRecordIn(const Tail& tail) {
    if (tail.bytes.size() < kEndRecordSize) return std::nullopt;
    for (std::size_t at = tail.bytes.size() - kEndRecordSize + 1; at-- > 0;) {
        if (IsEndRecord(tail.bytes, at)) return at;
    }
    return std::nullopt;
}

// An archive without a comment, or with a short one, has its end record in the short read at its
// very end. Behind a longer comment it is searched back over the longest comment there can be;
// the first found from the end is the one either way.
std::optional<Directory> FindDirectory(platform::RandomAccessFile& file, Tail& tail) {
    const std::uint64_t fileSize = file.Size();
    for (const std::size_t reach :
         {kShortTail, kEndRecordSize + kMaxCommentSize + kZip64LocatorSize}) {
        const auto size = static_cast<std::size_t>(std::min<std::uint64_t>(fileSize, reach));
        tail.start = fileSize - size;
        tail.bytes = ReadBytes(file, tail.start, size);
        if (const std::optional<std::size_t> at = EndRecordIn(tail)) {
            return JudgeEndRecord(tail.bytes, *at, tail.start);
        }
        if (size == fileSize) break;
    }
    return std::nullopt;
}

struct CentralRecord {
    std::uint16_t flags, method, startDisk;
    std::uint32_t crc, compressedSize, size, localHeader;
    std::string_view name;
    std::size_t recordSize;  // with its name, extra field and comment
};

// The record's fixed part, with the name and extra field still to come.
std::optional<CentralRecord> ParseCentralHeader(const std::uint8_t* p) {
    if (ReadU32(p) != kCentralFileHeader) return std::nullopt;
    CentralRecord record{};
    record.flags = ReadU16(p + 8);
    record.method = ReadU16(p + 10);
    record.crc = ReadU32(p + 16);
    record.compressedSize = ReadU32(p + 20);
    record.size = ReadU32(p + 24);
    record.startDisk = ReadU16(p + 34);
    record.localHeader = ReadU32(p + 42);
    const std::uint16_t nameSize = ReadU16(p + 28), extraSize = ReadU16(p + 30);
    record.name = std::string_view(reinterpret_cast<const char*>(p) + kCentralRecordSize, nameSize);
    record.recordSize = kCentralRecordSize + nameSize + extraSize + ReadU16(p + 32);
    return record;
}

// A file the game would look up by this name; not a folder, nor a name that climbs out.
bool IsListed(std::string_view rawName) {
    return !rawName.empty() && rawName.back() != '/' &&
           rawName.find("..") == std::string_view::npos;
}

bool IsReadable(const CentralRecord& record) {
    if (record.flags & (kFlagEncrypted | kFlagStrongEncryption | kFlagMaskedDirectory)) {
        return false;
    }
    // Only these markers need zip64: an extra field beside real sizes is passed over, as the
    // game's reader passes over every extra field.
    if (record.compressedSize == kZip64Marker || record.size == kZip64Marker ||
        record.localHeader == kZip64Marker) {
        return false;
    }
    if (record.startDisk != 0) return false;
    if (record.method == kMethodStored) return record.compressedSize == record.size;
    if (record.method == kMethodDeflated) {
        return record.size <= std::uint64_t{record.compressedSize} * kMaxInflateRatio + 64;
    }
    return false;
}

// The central directory a piece at a time: no more of it is in memory than its largest record
// or one read needs.
class DirectoryStream {
public:
    // A directory within the tail is taken from there, without another read.
    DirectoryStream(platform::RandomAccessFile& file, const Directory& directory, Tail tail,
                    const Cancelled& cancelled)
        : file_(file), directory_(directory), cancelled_(cancelled) {
        if (directory.start >= tail.start) {
            buffer_ = std::move(tail.bytes);
            at_ = static_cast<std::size_t>(directory.start - tail.start);
            end_ = at_ + static_cast<std::size_t>(directory.size);
            read_ = directory.size;
        }
    }

    // The next record whole, within the directory; nullopt when it does not parse or fit, or the
    // work was cancelled.
    std::optional<CentralRecord> Next() {
        if (!Have(kCentralRecordSize)) return std::nullopt;
        std::optional<CentralRecord> record = ParseCentralHeader(&buffer_[at_]);
        if (!record || !Have(record->recordSize)) return std::nullopt;
        record = ParseCentralHeader(&buffer_[at_]);  // the buffer may have moved
        at_ += record->recordSize;
        return record;
    }

private:
    // Makes `need` bytes from at_ on be in the buffer, reading on as far as that needs.
    bool Have(std::size_t need) {
        const std::size_t have = end_ - at_;
        if (have >= need) return true;
        const std::uint64_t left = directory_.size - read_;
        if (need - have > left || IsCancelled(cancelled_)) return false;
        if (have > 0) std::memmove(buffer_.data(), buffer_.data() + at_, have);
        at_ = 0;
        end_ = have;
        const auto want = static_cast<std::size_t>(
            std::max<std::uint64_t>(need, std::min<std::uint64_t>(kReadChunk, have + left)));
        if (buffer_.size() < want) buffer_.resize(want);
        const auto more =
            static_cast<std::size_t>(std::min<std::uint64_t>(buffer_.size() - end_, left));
        file_.ReadAt(directory_.start + read_, reinterpret_cast<char*>(&buffer_[end_]), more);
        read_ += more;
        end_ += more;
        return true;
    }

    platform::RandomAccessFile& file_;
    const Directory& directory_;
    const Cancelled& cancelled_;
    std::vector<std::uint8_t> buffer_;
    std::size_t at_ = 0, end_ = 0;  // the unparsed bytes in the buffer
    std::uint64_t read_ = 0;        // of the directory, into the buffer
};

ZipEntry EntryOf(const CentralRecord& record, std::string folded, const Directory& directory) {
    ZipEntry entry;
    entry.name = std::move(folded);
    entry.method = record.method;
    entry.crc = record.crc;
    entry.compressedSize = record.compressedSize;
    entry.size = record.size;
    entry.localHeader = directory.shift + record.localHeader;
    entry.dataLimit = directory.start;
    entry.readable = IsReadable(record);
    return entry;
}

}  // namespace

std::optional<std::vector<ZipEntry>> ReadZipDirectory(platform::RandomAccessFile& archive,
                                                      const NameFilter& wanted,
                                                      const Cancelled& cancelled) {
    try {
        Tail tail;
        const std::optional<Directory> directory = FindDirectory(archive, tail);
        if (!directory) return std::nullopt;
        DirectoryStream records(archive, *directory, std::move(tail), cancelled);
        std::vector<ZipEntry> entries;
        for (std::uint16_t i = 0; i < directory->count; ++i) {
            const std::optional<CentralRecord> record = records.Next();
            if (!record) return std::nullopt;
            if (!IsListed(record->name)) continue;
            std::string folded = FoldedName(record->name);
            if (!wanted || wanted(folded)) {
                entries.push_back(EntryOf(*record, std::move(folded), *directory));
            }
        }
        return entries;
    } catch (const platform::FileError&) {
        return std::nullopt;
    }
}

}  // namespace corvane::gamefiles
