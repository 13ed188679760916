// Where a picked voice goes: played from memory, one sound at a time. Stopping a sound may wait
// for the device, as Wine's does for the buffer it plays, so neither is called on the thread of
// a window.
#pragma once

#include <cstdint>
#include <vector>

namespace corvane::platform {

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Stops what is playing and plays `wave`, a complete WAV image of PCM, without waiting for
    // it. Silent, with nothing shown, when there is no audio device or the sound cannot be played.
    virtual void Play(std::vector<std::uint8_t> wave) = 0;
    virtual void Stop() = 0;
};

}  // namespace corvane::platform
