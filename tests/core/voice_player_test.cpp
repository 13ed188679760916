// The player's own thread between the picks and the sound device: a pick cuts off what plays at
// once, a sound that comes for an earlier pick than the latest is dropped, and while the device
// is busy only the latest of what came in is played next.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "voices/voice_player.h"

namespace corvane::voices {
namespace {

std::vector<std::uint8_t> Wave(std::string_view name) { return {name.begin(), name.end()}; }

// Records each call, "play NAME" or "stop"; holding, it keeps the first call from returning
// until Release, as a device that waits for the buffer it plays.
class RecordingDevice : public platform::SoundPlayer {
public:
    void Play(std::vector<std::uint8_t> wave) override {
        Record("play " + std::string(wave.begin(), wave.end()));
    }
    void Stop() override { Record("stop"); }

    // The calls made once there are `count`, or after a few seconds.
    std::vector<std::string> Await(std::size_t count) {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, std::chrono::seconds(10), [&] { return calls_.size() >= count; });
        return calls_;
    }
    void Release() {
        std::lock_guard lock(mutex_);
        holding = false;
        changed_.notify_all();
    }

    bool holding = false;  // set before the first call

private:
    void Record(std::string call) {
        std::unique_lock lock(mutex_);
        calls_.push_back(std::move(call));
        changed_.notify_all();
        if (calls_.size() == 1) changed_.wait(lock, [&] { return !holding; });
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> calls_;
};

class VoicePlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        thread = std::thread([this] { player.Run(); });
    }
    void TearDown() override {
        player.Stop();
        device.Release();
        if (thread.joinable()) thread.join();
    }

    RecordingDevice device;
    VoicePlayer player{device};
    std::thread thread;
};

TEST_F(VoicePlayerTest, APickCutsOffTheSoundPlayingAtOnceAndItsOwnPlaysOnceFound) {
    player.Cut(1);
    player.Offer(1, Wave("a"));
    EXPECT_EQ(device.Await(1), std::vector<std::string>{"play a"});
    player.Cut(2);
    EXPECT_EQ(device.Await(2), (std::vector<std::string>{"play a", "stop"}))
        << "stopped before the new pick's sound is found";
    player.Offer(2, Wave("b"));
    EXPECT_EQ(device.Await(3).back(), "play b");
    player.Cut(3);
    EXPECT_EQ(device.Await(4).back(), "stop");
    player.Offer(3, Wave("b"));  // the same command picked again
    EXPECT_EQ(device.Await(5).back(), "play b");
}

// While the device waits, more picks come: the sounds of the earlier ones never play, nor does
// a sound that comes after a later pick was made.
TEST_F(VoicePlayerTest, OnlyTheLatestPicksSoundPlaysAfterTheDeviceWaited) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::uint64_t, const char*>> whileBusy;  // 0: a cut, else an offer
        std::string next;  // the device's next call once it returns
    };
    const Case cases[] = {
        {"three picks, each sound found",
         {{2, nullptr}, {2, "b"}, {3, nullptr}, {3, "c"}},
         "play c"},
        {"a sound found after a later pick", {{2, nullptr}, {3, nullptr}, {2, "b"}}, "stop"},
        {"a sound cut off before it played", {{2, nullptr}, {2, "b"}, {3, nullptr}}, "stop"},
        {"a pick's sound before its cut", {{2, "b"}, {2, nullptr}}, "play b"},
    };
    for (const Case& c : cases) {
        RecordingDevice busy;
        busy.holding = true;
        VoicePlayer waited(busy);
        std::thread run([&] { waited.Run(); });
        waited.Cut(1);
        waited.Offer(1, Wave("a"));
        ASSERT_EQ(busy.Await(1), std::vector<std::string>{"play a"}) << c.name;
        for (const auto& [pick, sound] : c.whileBusy) {
            if (sound) {
                waited.Offer(pick, Wave(sound));
            } else {
                waited.Cut(pick);
            }
        }
        busy.Release();
        const std::vector<std::string> calls = busy.Await(2);
        EXPECT_EQ(calls.size() > 1 ? calls[1] : "(none)", c.next) << c.name;
        waited.Stop();
        run.join();
    }
}

TEST_F(VoicePlayerTest, StopStopsTheSoundAndEndsRun) {
    player.Offer(1, Wave("a"));
    ASSERT_EQ(device.Await(1), std::vector<std::string>{"play a"});
    player.Stop();
    thread.join();
    EXPECT_EQ(device.Await(2), (std::vector<std::string>{"play a", "stop"}));
}

}  // namespace
}  // namespace corvane::voices
