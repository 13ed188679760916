// The work behind the voices, for a thread of its own: the window hands it picks, and the sounds
// it finds go on to the player, so the window never waits for them. The latest pick wins: one
// made while an earlier one is still being found replaces it, so a held arrow key or a turned
// wheel plays only where it stops.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "gamefiles/cancelled.h"
#include "platform/thread_sync.h"
#include "voices/sound.h"
#include "voices/voice_library.h"

namespace corvane::voices {

class VoiceWorker {
public:
    // What the worker asks of the program it works for, on the worker's thread.
    class Hands {
    public:
        // A found sound made playable: a WAV image of PCM, nullopt when it cannot be.
        virtual std::optional<std::vector<std::uint8_t>> Playable(
            const Sound& sound, const gamefiles::Cancelled& cancelled) = 0;
        // The sound of pick `pick`, the latest pick when it was found.
        virtual void Found(std::uint64_t pick, std::vector<std::uint8_t> wave) = 0;

    protected:
        ~Hands() = default;
    };

    VoiceWorker(VoiceLibrary& library, Hands& hands) : library_(library), hands_(hands) {}

    // The window's side, one thread; none of these waits for the work.
    void Prepare();  // the index, without a pick
    // The pick's number: 1 for the first, one more for each later one.
    std::uint64_t Pick(std::string token, std::uint32_t choice);
    // Run ends as soon as the work under way next asks whether it is cancelled.
    void Stop();

    // The worker's thread: builds the index once, at Prepare or the first pick, then finds and
    // makes playable each pick in turn, until Stop.
    void Run();

private:
    struct Request {
        std::string token;
        std::uint32_t choice;
        std::uint64_t serial;
    };

    void Index();
    std::optional<std::vector<std::uint8_t>> Find(const Request& request);

    VoiceLibrary& library_;
    Hands& hands_;

    platform::Mutex mutex_;
    platform::ConditionVariable wake_;
    bool prepared_ = false, indexed_ = false;
    bool silent_ = false;             // the index failed: no pick has a voice
    std::optional<Request> pending_;  // the latest pick, not yet taken by Run
    // Read without the lock, by the work that asks whether it is cancelled.
    std::atomic<bool> stopped_{false};
    std::atomic<std::uint64_t> latest_{0};  // the serial of the latest pick
};

}  // namespace corvane::voices
