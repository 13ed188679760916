// The game folder's voices, found and made playable on a thread of their own.
#pragma once

#include "gamefiles/game_index.h"
#include "platform/game_files.h"
#include "windows/voice_source.h"

namespace corvane::gui {

class GameVoices final : public VoiceSource {
public:
    // `files` must outlive the thread, which may outlive this object: see the destructor.
    explicit GameVoices(platform::GameFiles& files);
    // With the index other features share, which must outlive the thread too.
    explicit GameVoices(gamefiles::GameIndex& index);
    // Stops the work and waits a moment for the thread. One stuck in a read the system does not
    // give back is left to end with the process, which it cannot hold up.
    ~GameVoices() override;
    GameVoices(const GameVoices&) = delete;
    GameVoices& operator=(const GameVoices&) = delete;

    void Listen(std::function<void()> ready) override;
    void Prepare() override;
    void Pick(std::string_view token, std::uint32_t choice) override;
    std::optional<std::vector<std::uint8_t>> TakeSound() override;

private:
    struct Work;  // what the thread uses

    void Start();

    Work* work_;  // left to the thread when it does not end in time
    void* thread_ = nullptr;
    bool started_ = false;
};

}  // namespace corvane::gui
