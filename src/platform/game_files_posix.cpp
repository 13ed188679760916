// POSIX side of the game's files, for the native build: backslashes in paths become slashes.
#include "platform/game_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/native_path_posix.h"

namespace corvane::platform {
namespace {

class PosixRandomAccessFile : public RandomAccessFile {
public:
    PosixRandomAccessFile(int fd, std::uint64_t size, std::string path)
        : fd_(fd), size_(size), path_(std::move(path)) {}
    ~PosixRandomAccessFile() override { ::close(fd_); }
    PosixRandomAccessFile(const PosixRandomAccessFile&) = delete;
    PosixRandomAccessFile& operator=(const PosixRandomAccessFile&) = delete;

    std::uint64_t Size() const override { return size_; }

    void ReadAt(std::uint64_t offset, char* buffer, std::size_t size) override {
        while (size > 0) {
            ssize_t got = ::pread(fd_, buffer, size, static_cast<off_t>(offset));
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) throw FileError("read", path_, std::strerror(errno));
            if (got == 0) throw FileError("read", path_, "The file ends early");
            buffer += got;
            size -= static_cast<std::size_t>(got);
            offset += static_cast<std::uint64_t>(got);
        }
    }

private:
    int fd_;
    std::uint64_t size_;
    std::string path_;
};

class PosixGameFiles : public GameFiles {
public:
    // The name is judged before anything is asked of the file: most names in a game folder are
    // not wanted.
    std::vector<std::string> FilesIn(const std::string& folder, std::string_view extension,
                                     const ListFilter& keep) override {
        std::vector<std::string> names;
        const std::string native = NativePath(folder);
        DIR* dir = ::opendir(native.c_str());
        if (!dir) return names;
        while (const dirent* entry = ::readdir(dir)) {
            if (!HasExtension(entry->d_name, extension) || !keep(entry->d_name)) continue;
            struct stat info {};
            const std::string path = native + "/" + entry->d_name;
            if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
                names.emplace_back(entry->d_name);
            }
        }
        ::closedir(dir);
        return names;
    }

    // Without blocking, so that a FIFO in the folder cannot hold the caller up; only an
    // ordinary file is taken.
    std::unique_ptr<RandomAccessFile> Open(const std::string& path) override {
        int fd = ::open(NativePath(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) return nullptr;
        struct stat info {};
        if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            ::close(fd);
            return nullptr;
        }
        return std::make_unique<PosixRandomAccessFile>(fd, static_cast<std::uint64_t>(info.st_size),
                                                       path);
    }
};

}  // namespace

// Never destroyed: a voice thread left to end with the process may still read through it.
GameFiles& SystemGameFiles() {
    static auto* files = new PosixGameFiles;
    return *files;
}

}  // namespace corvane::platform
