// Game files in memory, for tests and fuzzers: a folder tree whose paths compare as Windows
// compares them, and a gate that holds chosen opens until it is released.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/game_files.h"

namespace corvane::testing {

// Bytes in memory as a file; a read past the end throws FileError, as a real file's would.
class MemoryFile : public platform::RandomAccessFile {
public:
    // Each read is counted in `read` too, when given, and each that reaches the file's end, as
    // the read of an archive's end record does, in `ends`.
    explicit MemoryFile(std::string_view bytes, std::atomic<std::uint64_t>* read = nullptr,
                        std::atomic<int>* reads = nullptr, std::atomic<int>* ends = nullptr)
        : bytes_(bytes), read_(read), reads_(reads), ends_(ends) {}
    std::uint64_t Size() const override { return bytes_.size(); }
    void ReadAt(std::uint64_t offset, char* buffer, std::size_t size) override;
    std::uint64_t furthest = 0;   // the end of the furthest read asked for
    std::uint64_t bytesRead = 0;  // by every read asked for
    std::size_t largestRead = 0;  // the most bytes one read asked for

private:
    std::string_view bytes_;
    std::atomic<std::uint64_t>* read_;
    std::atomic<int>* reads_;
    std::atomic<int>* ends_;
};

// Paths with '\' or '/', without regard to ASCII case.
class MemoryGameFiles : public platform::GameFiles {
public:
    void Put(std::string_view path, std::string bytes);
    std::vector<std::string> FilesIn(const std::string& folder, std::string_view extension,
                                     const platform::ListFilter& keep) override;
    std::unique_ptr<platform::RandomAccessFile> Open(const std::string& path) override;

    std::atomic<int> opens{0};                // every Open asked for
    std::atomic<int> listings{0};             // every FilesIn
    std::atomic<std::uint64_t> bytesRead{0};  // by every read of every file opened
    std::atomic<int> reads{0};                // of every file opened
    // The reads of the file's end since it was put: for an archive, how often its directory was
    // read.
    int EndReads(std::string_view path) const;

private:
    struct File {
        std::string name;  // as put, without its folder
        std::string bytes;
        std::shared_ptr<std::atomic<int>> ends = std::make_shared<std::atomic<int>>(0);
    };
    std::map<std::string, File> files_;  // by folded path
};

// Passes on to other game files, but holds each Open of a path `held` accepts until Release.
class GatedGameFiles : public platform::GameFiles {
public:
    GatedGameFiles(platform::GameFiles& files, std::function<bool(const std::string&)> held)
        : files_(files), held_(std::move(held)) {}
    std::vector<std::string> FilesIn(const std::string& folder, std::string_view extension,
                                     const platform::ListFilter& keep) override;
    std::unique_ptr<platform::RandomAccessFile> Open(const std::string& path) override;

    // Waits until an Open is held; false after a few seconds without one.
    bool AwaitHeld();
    void Release();

private:
    platform::GameFiles& files_;
    std::function<bool(const std::string&)> held_;
    std::mutex mutex_;
    std::condition_variable changed_;
    int held_count_ = 0;
    bool released_ = false;
};

// A zip archive written here, so that a test can give it whatever a zip tool writes.
struct ZipItem {
    std::string name;
    std::string bytes;
    bool deflated = true;
    std::string localExtra;    // the local header's extra field
    std::string centralExtra;  // the central record's
    std::string trailer = {};  // stored after the data, as part of it
};
std::string MakeZip(const std::vector<ZipItem>& items, std::string_view comment = {});

}  // namespace corvane::testing
