// Feeds any bytes to the archive reader as a whole archive: its directory, then the first
// entries whole, and again in two steps. A read past the end of the bytes, an entry that comes out
// at another size than its directory says, or one whose steps end otherwise than its whole read,
// stops the run.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "gamefiles/zip_archive.h"
#include "gamefiles/zip_entry_reader.h"

namespace corvane {
namespace {

constexpr std::size_t kEntriesRead = 8;

void Check(bool condition) {
    if (!condition) std::abort();
}

class MemoryFile : public platform::RandomAccessFile {
public:
    explicit MemoryFile(std::string_view bytes) : bytes_(bytes) {}
    std::uint64_t Size() const override { return bytes_.size(); }
    void ReadAt(std::uint64_t offset, char* buffer, std::size_t size) override {
        Check(offset <= bytes_.size() && size <= bytes_.size() - offset);
        std::memcpy(buffer, bytes_.data() + offset, size);
    }

private:
    std::string_view bytes_;
};

}  // namespace
}  // namespace corvane

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace corvane;
    MemoryFile file(std::string_view(reinterpret_cast<const char*>(data), size));
    const auto entries = gamefiles::ReadZipDirectory(file);
    if (!entries) return 0;
    for (std::size_t i = 0; i < entries->size() && i < kEntriesRead; ++i) {
        const gamefiles::ZipEntry& entry = (*entries)[i];
        Check(entry.name.find("..") == std::string::npos);
        const auto bytes = gamefiles::ReadZipEntry(file, entry);
        if (bytes) {
            Check(entry.readable && bytes->size() == entry.size);
            Check(entry.size <= gamefiles::kMaxEntrySize);
        }
        if (entry.size > gamefiles::kMaxEntrySize) continue;
        std::optional<gamefiles::ZipEntryReader> reader =
            gamefiles::ZipEntryReader::Open(file, entry);
        std::vector<std::uint8_t> steps;
        const bool read = reader && reader->ReadTo(steps, entry.size / 2, {}) &&
                          reader->ReadTo(steps, entry.size, {});
        Check(read == bytes.has_value() && (!read || steps == *bytes));
    }
    return 0;
}
