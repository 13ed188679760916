// Times the voices in the game folder given: the index, with the most heap it holds at once, beside
// its floor (each archive opened and its last 4 KiB read, nothing else done), and each pick to a
// sound whose header is checked, with the most heap a pick holds; on Windows also each pick
// through the voices' own thread to a sound ready to play (MP3 decoded by the system). Medians and
// maxima over fresh libraries, so every round indexes anew.
// Usage: voice_bench FOLDER [ROUNDS]
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <vector>

#include "gamefiles/search_path.h"
#include "platform/game_files.h"
#include "voices/voice_library.h"
#ifdef _WIN32
#include <windows.h>
#undef SearchPath  // the game's, not Win32's

#include "platform/wide_text_win.h"
#include "windows/game_voices.h"
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Every allocation of the program counted, so that the index's own peak can be read.
std::atomic<std::size_t> heapNow{0}, heapPeak{0};
constexpr std::size_t kHeader = alignof(std::max_align_t);

void* Allocate(std::size_t size) {
    auto* block = static_cast<unsigned char*>(std::malloc(size + kHeader));
    if (!block) throw std::bad_alloc();
    *reinterpret_cast<std::size_t*>(block) = size;
    const std::size_t now = heapNow += size;
    for (std::size_t peak = heapPeak; now > peak && !heapPeak.compare_exchange_weak(peak, now);) {
    }
    return block + kHeader;
}

void Free(void* pointer) {
    if (!pointer) return;
    auto* block = static_cast<unsigned char*>(pointer) - kHeader;
    heapNow -= *reinterpret_cast<std::size_t*>(block);
    std::free(block);
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* pointer) noexcept { Free(pointer); }
void operator delete[](void* pointer) noexcept { Free(pointer); }
void operator delete(void* pointer, std::size_t) noexcept { Free(pointer); }
void operator delete[](void* pointer, std::size_t) noexcept { Free(pointer); }

namespace {

using Clock = std::chrono::steady_clock;

const char* const kTokens[] = {"advance", "affirmative", "await_orders", "careful",   "check_fire",
                               "clear",   "cover_me",    "fire_hole",    "check_out", "got_him"};

double Since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Figure {
    const char* what;
    std::vector<double> values;
    const char* unit = "ms";
    void Print() {
        if (values.empty()) {
            std::printf("%-44s none\n", what);
            return;
        }
        std::sort(values.begin(), values.end());
        std::printf("%-44s median %9.2f %s   max %9.2f %s   (%zu)\n", what,
                    values[values.size() / 2], unit, values.back(), unit, values.size());
    }
};

// The heap held above `before` at most since.
double PeakAbove(std::size_t before) { return static_cast<double>(heapPeak - before) / (1 << 20); }

constexpr std::size_t kFloorRead = 4096;

// The archives of the search path's folders, for the floor; listed before it is timed.
std::vector<std::string> ArchivePaths(corvane::platform::GameFiles& files) {
    std::vector<std::string> paths;
    for (const std::string_view folder : corvane::gamefiles::kSearchFolders) {
        const auto any = [](std::string_view) { return true; };
        for (const std::string& name :
             files.FilesIn(std::string(folder), corvane::gamefiles::kArchiveExtension, any))
            paths.push_back(std::string(folder) + "\\" + name);
    }
    return paths;
}

// The least an index must do: each archive opened, its size asked, its last 4 KiB read, closed.
bool ReadTail(const std::string& path, char* buffer) {
#ifdef _WIN32
    HANDLE file = CreateFileW(corvane::platform::Widen(path).c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER size{};
    DWORD got = 0;
    bool read = GetFileSizeEx(file, &size);
    if (read) {
        const LONGLONG at = size.QuadPart > LONGLONG{kFloorRead} ? size.QuadPart - kFloorRead : 0;
        OVERLAPPED where{};
        where.Offset = static_cast<DWORD>(at);
        where.OffsetHigh = static_cast<DWORD>(at >> 32);
        read =
            ReadFile(file, buffer, kFloorRead, &got, &where) || GetLastError() == ERROR_HANDLE_EOF;
    }
    CloseHandle(file);
    return read;
#else
    std::string native = path;
    std::replace(native.begin(), native.end(), '\\', '/');
    const int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    bool read = ::fstat(fd, &info) == 0;
    if (read) {
        const off_t at = info.st_size > off_t{kFloorRead} ? info.st_size - off_t{kFloorRead} : 0;
        read = ::pread(fd, buffer, kFloorRead, at) >= 0;
    }
    ::close(fd);
    return read;
#endif
}

double TimeFloor(const std::vector<std::string>& paths) {
    std::vector<char> buffer(kFloorRead);
    const auto start = Clock::now();
    for (const std::string& path : paths) ReadTail(path, buffer.data());
    return Since(start);
}

#ifdef _WIN32
// The device the voices' player hands each sound to: tells when one came.
class SignallingDevice : public corvane::platform::SoundPlayer {
public:
    void Play(std::vector<std::uint8_t>) override {
        std::lock_guard lock(mutex);
        ++sounds;
        told.notify_all();
    }
    void Stop() override {}

    std::mutex mutex;
    std::condition_variable told;
    int sounds = 0;
};

// Each pick handed to the voices' thread, to the moment its sound is handed to the device: the
// first of a round with the index built on the way.
void TimeThreadedPicks(corvane::platform::GameFiles& files, int rounds) {
    Figure first{"first pick to a sound ready to play, indexed", {}};
    Figure later{"later picks to a sound ready to play", {}};
    Figure peak{"a later pick's peak heap, to a sound ready", {}, "MiB"};
    for (int round = 0; round < rounds; ++round) {
        auto* device = new SignallingDevice;
        corvane::gui::GameVoices voices(files,
                                        std::unique_ptr<corvane::platform::SoundPlayer>(device));
        for (const char* token : kTokens) {
            const std::size_t held = heapNow;
            heapPeak = held;
            std::unique_lock lock(device->mutex);
            const int before = device->sounds;
            lock.unlock();
            const auto start = Clock::now();
            voices.Pick(token, 0);
            lock.lock();
            if (device->told.wait_for(lock, std::chrono::seconds(10),
                                      [&] { return device->sounds > before; })) {
                (token == kTokens[0] ? first : later).values.push_back(Since(start));
            }
            lock.unlock();
            if (token != kTokens[0]) peak.values.push_back(PeakAbove(held));
        }
    }
    first.Print();
    later.Print();
    peak.Print();
}
#endif

}  // namespace

int main(int argc, char** argv) {
    using namespace corvane;
    if (argc < 2) {
        std::fprintf(stderr, "usage: voice_bench FOLDER [ROUNDS]\n");
        return 2;
    }
    std::filesystem::current_path(argv[1]);
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 10;
    platform::GameFiles& files = platform::SystemGameFiles();
    Figure index{"index", {}}, peak{"index's peak heap", {}, "MiB"};
    Figure floor{"floor: each archive opened, last 4 KiB read", {}};
    Figure first{"first pick after the index, to a sound", {}};
    Figure later{"later picks, to a sound", {}};
    Figure pickPeak{"a later pick's peak heap, to a sound", {}, "MiB"};
    const std::vector<std::string> archives = ArchivePaths(files);
    int found = 0;
    // Each round's index against the floor beside it, taken before it and after it in turn, so
    // that a load on the machine weighs on both alike.
    Figure ratio{"index / floor", {}, ""};
    for (int round = 0; round < rounds; ++round) {
        if (round % 2 == 0) floor.values.push_back(TimeFloor(archives));
        voices::VoiceLibrary library(files);
        const std::size_t before = heapNow;
        heapPeak = before;
        auto start = Clock::now();
        library.Index();
        index.values.push_back(Since(start));
        peak.values.push_back(PeakAbove(before));
        if (round % 2 == 1) floor.values.push_back(TimeFloor(archives));
        ratio.values.push_back(index.values.back() / floor.values.back());
        start = Clock::now();
        found += library.SoundFor("advance", 0).has_value();
        first.values.push_back(Since(start));
        for (const char* token : kTokens) {
            const std::size_t held = heapNow;
            heapPeak = held;
            start = Clock::now();
            found += library.SoundFor(token, 1).has_value();
            later.values.push_back(Since(start));
            pickPeak.values.push_back(PeakAbove(held));
        }
    }
    {
        gamefiles::SearchPath path(files);
        std::printf("%s: %zu archives in the search path\n", argv[1], path.ArchiveCount());
    }
    index.Print();
    floor.Print();
    ratio.Print();
    peak.Print();
    first.Print();
    later.Print();
    pickPeak.Print();
#ifdef _WIN32
    // Only where every pick plays: a silent one is never told.
    if (found == rounds * (1 + static_cast<int>(std::size(kTokens))))
        TimeThreadedPicks(files, rounds);
#endif
    std::printf("sounds found: %d of %d\n", found,
                rounds * (1 + static_cast<int>(std::size(kTokens))));
    return 0;
}
