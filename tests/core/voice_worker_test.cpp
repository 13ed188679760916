// The hand-over between the window and the voices' own thread: the window never waits, the
// latest pick wins, one index serves every pick, and Stop ends the work between two steps.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <new>
#include <thread>

#include "memory_game_files.h"
#include "test_support.h"
#include "voices/voice_worker.h"

namespace corvane::voices {
namespace {

using testing::GatedGameFiles;
using testing::MakeZip;
using testing::MemoryGameFiles;

std::string Wave() { return std::string(EmbeddedFile("tone_8k_u8_mono.wav")); }

// A pick's number and the name of the sound that stands for its WAV image.
struct Handed {
    std::uint64_t pick;
    std::string sound;
    bool operator==(const Handed&) const = default;
};

void PrintTo(const Handed& handed, std::ostream* out) {
    *out << "pick " << handed.pick << ": " << handed.sound;
}

class VoiceWorkerTest : public ::testing::Test, public VoiceWorker::Hands {
protected:
    VoiceWorkerTest() {
        files.Put("base\\pak0.pk3", MakeZip({{"scripts/male1.voice",
                                              "male x { sound/x \"x\" } y { sound/y \"y\" } "
                                              "z { sound/z \"z\" } silent { sound/none \"n\" }",
                                              true,
                                              {},
                                              {}},
                                             {"sound/x.wav", Wave(), true, {}, {}},
                                             {"sound/y.wav", Wave(), false, {}, {}},
                                             {"sound/z.wav", Wave(), true, {}, {}}}));
    }
    ~VoiceWorkerTest() override {
        if (thread.joinable()) {
            worker.Stop();
            gate.Release();
            thread.join();
        }
    }

    // The sound's name stands for its WAV image.
    std::optional<std::vector<std::uint8_t>> Playable(const Sound& sound,
                                                      const gamefiles::Cancelled&) override {
        madePlayable.push_back(sound.name);
        if (whileMaking) whileMaking();
        return std::vector<std::uint8_t>(sound.name.begin(), sound.name.end());
    }
    void Found(std::uint64_t pick, std::vector<std::uint8_t> wave) override {
        std::lock_guard lock(mutex);
        handed.push_back({pick, std::string(wave.begin(), wave.end())});
        told.notify_all();
    }

    void Start() {
        thread = std::thread([this] { worker.Run(); });
    }
    // What was handed over once `count` sounds were.
    std::vector<Handed> AwaitHanded(std::size_t count) {
        std::unique_lock lock(mutex);
        told.wait_for(lock, std::chrono::seconds(10), [&] { return handed.size() >= count; });
        return handed;
    }
    // The sound handed over next.
    std::string AwaitSound() {
        const std::vector<Handed> all = AwaitHanded(++awaited);
        return all.size() >= awaited ? all[awaited - 1].sound : "(nothing handed over)";
    }

    MemoryGameFiles files;
    std::atomic<bool> holding{false};
    GatedGameFiles gate{files, [this](const std::string&) { return holding.load(); }};
    VoiceLibrary library{gate};
    std::vector<std::string> madePlayable;  // on the worker's thread, seen after a hand-over
    std::function<void()> whileMaking;      // on the worker's thread, before a sound is made
    VoiceWorker worker{library, *this};
    std::mutex mutex;
    std::condition_variable told;
    std::vector<Handed> handed;
    std::size_t awaited = 0;
    std::thread thread;
};

TEST_F(VoiceWorkerTest, PicksMadeWhileTheIndexIsBuiltPlayOnlyTheLatest) {
    holding = true;
    Start();
    worker.Prepare();
    ASSERT_TRUE(gate.AwaitHeld());
    EXPECT_EQ(worker.Pick("x", 0), 1u);
    EXPECT_EQ(worker.Pick("y", 0), 2u);
    EXPECT_EQ(worker.Pick("z", 0), 3u);
    gate.Release();
    EXPECT_EQ(AwaitHanded(1), (std::vector<Handed>{{3, "sound/z.wav"}}));
    EXPECT_EQ(madePlayable, std::vector<std::string>{"sound/z.wav"});
}

TEST_F(VoiceWorkerTest, APickMadeWhileAnEarlierOneIsReadReplacesIt) {
    Start();
    worker.Pick("x", 0);
    EXPECT_EQ(AwaitSound(), "sound/x.wav");
    holding = true;  // the next read of the archive waits
    worker.Pick("y", 0);
    ASSERT_TRUE(gate.AwaitHeld());
    worker.Pick("z", 0);
    gate.Release();
    EXPECT_EQ(AwaitSound(), "sound/z.wav");
    EXPECT_EQ(madePlayable, (std::vector<std::string>{"sound/x.wav", "sound/z.wav"}));
}

// A pick that comes in as the sound of an earlier one is made, too late to cancel it: that
// sound is never handed over, the later one's is.
TEST_F(VoiceWorkerTest, ASoundMadeForAnEarlierPickIsNeverHandedOver) {
    Start();
    whileMaking = [this] {
        whileMaking = nullptr;
        worker.Pick("z", 0);
    };
    worker.Pick("y", 0);
    EXPECT_EQ(AwaitHanded(1), (std::vector<Handed>{{2, "sound/z.wav"}}));
    EXPECT_EQ(madePlayable, (std::vector<std::string>{"sound/y.wav", "sound/z.wav"}));
}

TEST_F(VoiceWorkerTest, OneIndexServesEveryPickAndTheSamePickPlaysAgain) {
    Start();
    for (const char* token : {"x", "y", "x", "x"}) {
        worker.Pick(token, 0);
        EXPECT_EQ(AwaitSound(), std::string("sound/") + token + ".wav");
    }
    EXPECT_EQ(files.listings, 2) << "each folder of the search path listed once";
}

TEST_F(VoiceWorkerTest, ASilentPickTellsNothingAndTheNextPlays) {
    Start();
    worker.Pick("silent", 0);
    worker.Pick("unknown", 0);
    worker.Pick("y", 0);
    EXPECT_EQ(AwaitSound(), "sound/y.wav");
    std::lock_guard lock(mutex);
    EXPECT_EQ(handed.size(), 1u);
}

// The index stops between two archives once Stop is asked for, and Run returns.
TEST_F(VoiceWorkerTest, StopEndsTheIndexBetweenTwoArchives) {
    for (int i = 1; i <= 5; ++i) files.Put("base\\pak" + std::to_string(i) + ".pk3", MakeZip({}));
    holding = true;
    Start();
    worker.Prepare();
    ASSERT_TRUE(gate.AwaitHeld());  // the first archive searched, pak5
    worker.Stop();
    gate.Release();
    thread.join();
    EXPECT_EQ(files.opens, 1);
    EXPECT_TRUE(madePlayable.empty());
}

// Game files whose first listing fails with an error the library does not expect, as running
// out of memory on a folder of millions of names would; listed again, they are fine.
class FailingOnceGameFiles : public platform::GameFiles {
public:
    explicit FailingOnceGameFiles(platform::GameFiles& files) : files_(files) {}
    std::vector<std::string> FilesIn(const std::string& folder, std::string_view extension,
                                     const platform::ListFilter& keep) override {
        std::unique_lock lock(mutex_);
        changed_.notify_all();
        if (++listings_ > 1) return files_.FilesIn(folder, extension, keep);
        changed_.wait(lock, [&] { return released_; });
        throw std::bad_alloc();
    }
    std::unique_ptr<platform::RandomAccessFile> Open(const std::string& path) override {
        return files_.Open(path);
    }
    // The first listing is under way, and waits for Fail.
    bool AwaitFirst() {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return listings_ > 0; });
    }
    void Fail() {
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }
    // Whether the folders were listed again within `time`.
    bool ListedAgainWithin(std::chrono::milliseconds time) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, time, [&] { return listings_ > 1; });
    }

private:
    platform::GameFiles& files_;
    std::mutex mutex_;
    std::condition_variable changed_;
    int listings_ = 0;
    bool released_ = false;
};

// An index that throws is not tried again, neither at once nor for the picks that follow: on a
// folder that fails that way, every try would cost the whole index again. The picks stay silent.
TEST_F(VoiceWorkerTest, AnIndexThatThrowsIsTriedOnceAndThePicksStaySilent) {
    FailingOnceGameFiles failing(files);
    VoiceLibrary failingLibrary(failing);
    VoiceWorker failingWorker(failingLibrary, *this);
    std::thread run([&] { failingWorker.Run(); });
    failingWorker.Pick("x", 0);
    ASSERT_TRUE(failing.AwaitFirst());
    failingWorker.Pick("y", 0);  // waits for the index
    failing.Fail();
    failingWorker.Pick("z", 0);
    // Were it tried again, it would list at once, and then find the sounds.
    EXPECT_FALSE(failing.ListedAgainWithin(std::chrono::milliseconds(500)));
    failingWorker.Stop();
    run.join();
    EXPECT_TRUE(handed.empty());
}

}  // namespace
}  // namespace corvane::voices
