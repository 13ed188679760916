#include "voice_test_support.h"

#include <cstring>
#include <filesystem>

namespace corvane::testing {
namespace {

class CheckedFile : public platform::RandomAccessFile {
public:
    CheckedFile(std::unique_ptr<platform::RandomAccessFile> file, std::string path)
        : file_(std::move(file)), path_(std::move(path)) {}
    std::uint64_t Size() const override { return file_->Size(); }
    void ReadAt(std::uint64_t offset, char* buffer, std::size_t size) override {
        EXPECT_LE(offset + size, file_->Size()) << "read past the end of " << path_;
        file_->ReadAt(offset, buffer, size);
    }

private:
    std::unique_ptr<platform::RandomAccessFile> file_;
    std::string path_;
};

}  // namespace

const std::vector<std::string_view> kRefusedArchives{
    "refused_crc_stored.pk3",
    "refused_crc_deflated.pk3",
    "refused_corrupt_stored.pk3",
    "refused_corrupt_deflated.pk3",
    "refused_size_stored.pk3",
    "refused_size_deflated.pk3",
    "refused_local_size_stored.pk3",
    "refused_local_size_deflated.pk3",
    "refused_encrypted_stored.pk3",
    "refused_encrypted_deflated.pk3",
    "refused_past_end_stored.pk3",
    "refused_past_end_deflated.pk3",
    "refused_zip64_entry_stored.pk3",
    "refused_zip64_entry_deflated.pk3",
    "refused_zip64_directory.pk3",
    "refused_truncated.pk3",
    "refused_dotdot.pk3",
    "refused_method.pk3",
};

std::string Noise(std::size_t size, std::uint32_t seed) {
    std::string bytes(size, '\0');
    for (char& byte : bytes) {
        seed = seed * 1103515245u + 12345u;
        byte = static_cast<char>(seed >> 23);
    }
    return bytes;
}

void PutU32(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
}

std::size_t DirectoryStart(const std::string& zip) {
    const std::size_t end = zip.rfind(std::string_view("PK\5\6", 4));
    std::size_t start = 0;
    for (int i = 0; i < 4; ++i)
        start |= std::size_t{static_cast<unsigned char>(zip[end + 16 + i])} << (8 * i);
    return start;
}

void PutFile(const std::string& path, std::string_view bytes) {
    const std::filesystem::path target(path);
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path());
    WriteBytes(target, bytes);
}

void PutFixture(const std::string& path, std::string_view fixture) {
    PutFile(path, EmbeddedFile(fixture));
}

std::vector<std::string> CheckedGameFiles::FilesIn(const std::string& folder,
                                                   std::string_view extension,
                                                   const platform::ListFilter& keep) {
    return platform::SystemGameFiles().FilesIn(folder, extension, keep);
}

std::unique_ptr<platform::RandomAccessFile> CheckedGameFiles::Open(const std::string& path) {
    auto file = platform::SystemGameFiles().Open(path);
    if (!file) return nullptr;
    return std::make_unique<CheckedFile>(std::move(file), path);
}

}  // namespace corvane::testing
