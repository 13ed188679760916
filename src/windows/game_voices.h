// The game folder's voices, found on a thread of their own and played on another: the window's
// picks are only handed over.
#pragma once

#include <memory>

#include "gamefiles/game_index.h"
#include "platform/game_files.h"
#include "platform/sound_player.h"
#include "windows/voice_source.h"

namespace corvane::gui {

class GameVoices final : public VoiceSource {
public:
    // `files` must outlive the threads, which may outlive this object: see the destructor. The
    // device is used on the player's thread only, and goes with the threads.
    GameVoices(platform::GameFiles& files, std::unique_ptr<platform::SoundPlayer> device);
    // With the index other features share, which must outlive the threads too.
    GameVoices(gamefiles::GameIndex& index, std::unique_ptr<platform::SoundPlayer> device);
    // Stops the work and the sound and waits a moment for both threads. Where one is stuck, in a
    // read the system does not give back or in the device, the threads are left to end with the
    // process, which they cannot hold up, and what they use stays with them.
    ~GameVoices() override;
    GameVoices(const GameVoices&) = delete;
    GameVoices& operator=(const GameVoices&) = delete;

    void Prepare() override;
    void Pick(std::string_view token, std::uint32_t choice) override;

private:
    struct Work;  // what the threads use

    void Start();

    Work* work_;  // left to the threads when they do not end in time
    void* threads_[2] = {};
    bool started_ = false;
};

}  // namespace corvane::gui
