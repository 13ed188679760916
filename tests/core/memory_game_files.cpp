#include "memory_game_files.h"

#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstring>

namespace corvane::testing {
namespace {

std::string Folded(std::string_view path) {
    std::string folded(path);
    for (char& c : folded) {
        if (c == '/') c = '\\';
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return folded;
}

void Put16(std::string& out, std::uint32_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}
void Put32(std::string& out, std::uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

std::string Deflate(const std::string& bytes) {
    z_stream stream{};
    deflateInit2(&stream, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&stream, static_cast<uLong>(bytes.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

}  // namespace

void MemoryFile::ReadAt(std::uint64_t offset, char* buffer, std::size_t size) {
    furthest = std::max(furthest, offset + size);
    bytesRead += size;
    largestRead = std::max(largestRead, size);
    if (read_) *read_ += size;
    if (reads_) ++*reads_;
    if (ends_ && offset + size == bytes_.size()) ++*ends_;
    if (offset > bytes_.size() || size > bytes_.size() - offset) {
        throw platform::FileError("read", "memory", "past the end");
    }
    std::memcpy(buffer, bytes_.data() + offset, size);
}

void MemoryGameFiles::Put(std::string_view path, std::string bytes) {
    const std::size_t slash = path.find_last_of("/\\");
    files_[Folded(path)] = {std::string(path.substr(slash + 1)), std::move(bytes)};
}

int MemoryGameFiles::EndReads(std::string_view path) const {
    const auto found = files_.find(Folded(path));
    return found == files_.end() ? 0 : found->second.ends->load();
}

std::vector<std::string> MemoryGameFiles::FilesIn(const std::string& folder,
                                                  std::string_view extension,
                                                  const platform::ListFilter& keep) {
    ++listings;
    const std::string prefix = Folded(folder) + "\\";
    std::vector<std::string> names;
    for (const auto& [path, file] : files_) {
        if (path.starts_with(prefix) && path.find('\\', prefix.size()) == std::string::npos &&
            platform::HasExtension(file.name, extension) && keep(file.name)) {
            names.push_back(file.name);
        }
    }
    return names;
}

std::unique_ptr<platform::RandomAccessFile> MemoryGameFiles::Open(const std::string& path) {
    ++opens;
    const auto found = files_.find(Folded(path));
    if (found == files_.end()) return nullptr;
    return std::make_unique<MemoryFile>(found->second.bytes, &bytesRead, &reads,
                                        found->second.ends.get());
}

std::vector<std::string> GatedGameFiles::FilesIn(const std::string& folder,
                                                 std::string_view extension,
                                                 const platform::ListFilter& keep) {
    return files_.FilesIn(folder, extension, keep);
}

std::unique_ptr<platform::RandomAccessFile> GatedGameFiles::Open(const std::string& path) {
    if (held_(path)) {
        std::unique_lock lock(mutex_);
        ++held_count_;
        changed_.notify_all();
        changed_.wait(lock, [&] { return released_; });
    }
    return files_.Open(path);
}

bool GatedGameFiles::AwaitHeld() {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return held_count_ > 0; });
}

void GatedGameFiles::Release() {
    std::lock_guard lock(mutex_);
    released_ = true;
    changed_.notify_all();
}

std::string MakeZip(const std::vector<ZipItem>& items, std::string_view comment) {
    std::string archive, directory;
    for (const ZipItem& item : items) {
        const std::string data = (item.deflated ? Deflate(item.bytes) : item.bytes) + item.trailer;
        const auto crc =
            static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(item.bytes.data()),
                                             static_cast<uInt>(item.bytes.size())));
        const auto offset = static_cast<std::uint32_t>(archive.size());
        auto common = [&](std::string& out, std::uint32_t signature, const std::string& extra,
                          bool central) {
            Put32(out, signature);
            if (central) Put16(out, 20);  // made by
            Put16(out, 20);               // needed to extract
            Put16(out, 0);                // flags
            Put16(out, item.deflated ? 8 : 0);
            Put32(out, 0);  // time and date
            Put32(out, crc);
            Put32(out, static_cast<std::uint32_t>(data.size()));
            Put32(out, static_cast<std::uint32_t>(item.bytes.size()));
            Put16(out, static_cast<std::uint32_t>(item.name.size()));
            Put16(out, static_cast<std::uint32_t>(extra.size()));
        };
        common(archive, 0x04034B50, item.localExtra, false);
        archive += item.name + item.localExtra + data;
        common(directory, 0x02014B50, item.centralExtra, true);
        Put16(directory, 0);  // comment
        Put16(directory, 0);  // disk
        Put16(directory, 0);  // internal attributes
        Put32(directory, 0);  // external attributes
        Put32(directory, offset);
        directory += item.name + item.centralExtra;
    }
    const auto start = static_cast<std::uint32_t>(archive.size());
    archive += directory;
    Put32(archive, 0x06054B50);
    Put32(archive, 0);  // disks
    Put16(archive, static_cast<std::uint32_t>(items.size()));
    Put16(archive, static_cast<std::uint32_t>(items.size()));
    Put32(archive, static_cast<std::uint32_t>(directory.size()));
    Put32(archive, start);
    Put16(archive, static_cast<std::uint32_t>(comment.size()));
    archive += comment;
    return archive;
}

}  // namespace corvane::testing
