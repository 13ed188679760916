// The hand-over between the window and the voices' own thread: the window never waits, the
// latest pick wins, one index serves every pick, and Stop ends the work between two steps.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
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

std::string Text(const std::optional<std::vector<std::uint8_t>>& sound) {
    return sound ? std::string(sound->begin(), sound->end()) : "(none)";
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
    void Ready() override {
        std::lock_guard lock(mutex);
        ++readies;
        told.notify_all();
    }

    void Start() {
        thread = std::thread([this] { worker.Run(); });
    }
    bool AwaitReadies(int count) {
        std::unique_lock lock(mutex);
        return told.wait_for(lock, std::chrono::seconds(10), [&] { return readies >= count; });
    }
    // The sound the window would play next, once the worker said one is ready.
    std::string AwaitSound() {
        std::unique_lock lock(mutex);
        if (!told.wait_for(lock, std::chrono::seconds(10), [&] { return readies > taken; })) {
            return "(nothing ready)";
        }
        ++taken;
        lock.unlock();
        return Text(worker.TakeSound());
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
    int readies = 0, taken = 0;
    std::thread thread;
};

TEST_F(VoiceWorkerTest, PicksMadeWhileTheIndexIsBuiltPlayOnlyTheLatest) {
    holding = true;
    Start();
    worker.Prepare();
    ASSERT_TRUE(gate.AwaitHeld());
    worker.Pick("x", 0);
    worker.Pick("y", 0);
    worker.Pick("z", 0);
    EXPECT_FALSE(worker.TakeSound()) << "nothing before the work is done";
    gate.Release();
    EXPECT_EQ(AwaitSound(), "sound/z.wav");
    EXPECT_EQ(madePlayable, std::vector<std::string>{"sound/z.wav"});
    EXPECT_FALSE(worker.TakeSound()) << "taken once";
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

// However late a later pick comes, the sound of an earlier one is never handed over.
TEST_F(VoiceWorkerTest, ASoundMadeForAnEarlierPickIsNeverTaken) {
    Start();
    worker.Pick("y", 0);
    ASSERT_TRUE(AwaitReadies(1));
    holding = true;
    worker.Pick("x", 0);  // y's sound is ready and not taken; x's is still being read
    ASSERT_TRUE(gate.AwaitHeld());
    EXPECT_FALSE(worker.TakeSound());
    gate.Release();
    ASSERT_TRUE(AwaitReadies(2));
    EXPECT_EQ(Text(worker.TakeSound()), "sound/x.wav");

    whileMaking = [this] {  // a pick comes in as the sound is made, too late to cancel it
        whileMaking = nullptr;
        worker.Pick("z", 0);
    };
    worker.Pick("y", 0);
    ASSERT_TRUE(AwaitReadies(3));
    EXPECT_EQ(Text(worker.TakeSound()), "sound/z.wav");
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
    EXPECT_EQ(readies, 1);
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

}  // namespace
}  // namespace corvane::voices
