// POSIX services, for the native build: backslashes in paths become slashes.
#include "platform/services.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iostream>
#include <optional>

#include "platform/native_path_posix.h"
#include "platform/read_only.h"
#include "platform/write_all.h"

namespace corvane::platform {
namespace {

[[noreturn]] void Fail(std::string_view action, const std::string& path, int error) {
    throw FileError(action, path, std::strerror(error));
}

// Closes the descriptor and removes the temporary file unless released.
class TemporaryFile {
public:
    explicit TemporaryFile(std::string name) : name_(std::move(name)) {}
    ~TemporaryFile() {
        if (fd_ >= 0) ::close(fd_);
        if (!name_.empty()) ::unlink(name_.c_str());
    }
    int& fd() { return fd_; }
    char* name() { return name_.data(); }
    void Release() { name_.clear(); }

private:
    std::string name_;
    int fd_ = -1;
};

// Hands the file's writer to `fill`, which is false when the device took no bytes.
using Fill = FunctionRef<bool(const WritePiece& write)>;

void WriteBytes(int fd, const Fill& fill, const std::string& path) {
    auto write = [&](std::string_view piece) -> std::size_t {
        for (;;) {
            ssize_t written = ::write(fd, piece.data(), piece.size());
            if (written >= 0) return static_cast<std::size_t>(written);
            if (errno != EINTR) Fail("write", path, errno);
        }
    };
    // Nothing written for a request of some bytes means the end of the medium.
    if (!fill(write)) Fail("write", path, ENOSPC);
}

class PosixInputFile : public InputFile {
public:
    PosixInputFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    ~PosixInputFile() override { ::close(fd_); }
    std::size_t Read(char* buffer, std::size_t size) override {
        for (;;) {
            ssize_t got = ::read(fd_, buffer, size);
            if (got >= 0) return static_cast<std::size_t>(got);
            if (errno != EINTR) Fail("read", path_, errno);
        }
    }

private:
    int fd_;
    std::string path_;
};

class PosixServices : public Services {
public:
    bool FileExists(const std::string& path) override {
        struct stat info {};
        return ::stat(NativePath(path).c_str(), &info) == 0 && S_ISREG(info.st_mode);
    }

    bool FolderExists(const std::string& path) override {
        struct stat info {};
        return ::stat(NativePath(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
    }

    void RemoveFile(const std::string& path) override {
        if (::unlink(NativePath(path).c_str()) != 0) Fail("delete", path, errno);
    }

    void RenameFile(const std::string& from, const std::string& to) override {
        if (::rename(NativePath(from).c_str(), NativePath(to).c_str()) != 0) {
            Fail("rename", from, errno);
        }
    }

    // Read-only stands for a file without write permission, as in RefuseReadOnlyTarget.
    void ClearReadOnly(const std::string& path) override {
        const std::string name = NativePath(path);
        struct stat info {};
        std::optional<bool> readOnly;
        if (::stat(name.c_str(), &info) == 0) readOnly = (info.st_mode & 0222) == 0;
        ClearReadOnlyWith(
            path, readOnly,
            [&] { return ::chmod(name.c_str(), (info.st_mode & 07777) | S_IWUSR) == 0; },
            [] { return std::string(std::strerror(errno)); });
    }

    void CreateFolder(const std::string& path) override {
        if (::mkdir(NativePath(path).c_str(), 0777) != 0) Fail("create the folder", path, errno);
    }

    void SaveFileAtomically(const std::string& path, std::string_view bytes) override {
        SaveAtomically(path,
                       [&](const WritePiece& write) { return WriteAll(bytes, SSIZE_MAX, write); });
    }

    void CopyFileAtomically(const std::string& from, const std::string& to) override {
        const std::unique_ptr<InputFile> source = OpenForReading(from);
        SaveAtomically(to, [&](const WritePiece& write) { return CopyAll(*source, write); });
    }

    std::unique_ptr<InputFile> OpenForReading(const std::string& path) override {
        int fd = ::open(NativePath(path).c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) Fail("open", path, errno);
        return std::make_unique<PosixInputFile>(fd, path);
    }

protected:
    void ShowMessageBox(const std::string& prompt, std::int16_t,
                        const std::string& title) override {
        std::cerr << title << ": " << prompt << '\n';
    }

private:
    static void SaveAtomically(const std::string& path, const Fill& fill) {
        const std::string target = NativePath(path);
        RefuseReadOnlyTarget(target, path);
        TemporaryFile temp(target + ".XXXXXX");
        temp.fd() = ::mkstemp(temp.name());
        if (temp.fd() < 0) {
            temp.Release();
            Fail("write", path, errno);
        }
        ::fchmod(temp.fd(), 0666 & ~CurrentUmask());
        WriteBytes(temp.fd(), fill, path);
        if (::fsync(temp.fd()) != 0) Fail("write", path, errno);
        if (::rename(temp.name(), target.c_str()) != 0) Fail("write", path, errno);
        temp.Release();
    }

    // A file without write permission stands for a read-only file, even for root,
    // whom the kernel would let rename over it.
    static void RefuseReadOnlyTarget(const std::string& target, const std::string& path) {
        struct stat info {};
        if (::stat(target.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            (info.st_mode & 0222) == 0) {
            Fail("write", path, EACCES);
        }
    }

    static mode_t CurrentUmask() {
        mode_t mask = ::umask(0);
        ::umask(mask);
        return mask;
    }
};

}  // namespace

Services& SystemServices() {
    static PosixServices services;
    return services;
}

}  // namespace corvane::platform
