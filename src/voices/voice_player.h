// The sound device's side of the voices, for a thread of its own: stopping a sound may wait for
// the device (for the buffer it is playing), so neither the window nor the search for the next
// voice ever waits for it. Picks are numbered; a pick cuts off the sound of every earlier one,
// and a sound that comes for an earlier pick than the latest is dropped. The latest wins: what
// comes in while the device is busy replaces what waited before it.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/sound_player.h"
#include "platform/thread_sync.h"

namespace corvane::voices {

class VoicePlayer {
public:
    explicit VoicePlayer(platform::SoundPlayer& device) : device_(device) {}

    // Any thread; none of these waits for the device.
    // Pick `pick` was made: the sound of any earlier pick stops, or never starts.
    void Cut(std::uint64_t pick);
    // The sound of pick `pick`, a WAV image; dropped when a later pick was made.
    void Offer(std::uint64_t pick, std::vector<std::uint8_t> wave);
    // Run stops the sound and ends once the device call under way returns.
    void Stop();

    // The player's thread: hands the device each sound and each cut in turn, until Stop.
    void Run();

private:
    platform::SoundPlayer& device_;

    platform::Mutex mutex_;
    platform::ConditionVariable wake_;
    std::uint64_t latest_ = 0;   // the latest pick cut or offered
    std::uint64_t playing_ = 0;  // the pick whose sound the device was last given; 0: none
    std::optional<std::vector<std::uint8_t>> next_;  // the latest pick's sound, not yet played
    bool cut_ = false;  // the device plays a sound that a later pick cut off
    bool stopped_ = false;
};

}  // namespace corvane::voices
