// The work behind the voices, for a thread of its own: the window hands it picks and takes back
// what to play, and never waits for it. The latest pick wins: one made while an earlier one is
// still being found replaces it, so a held arrow key or a turned wheel plays only where it stops.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "gamefiles/cancelled.h"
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
        // A sound waits to be taken.
        virtual void Ready() = 0;

    protected:
        ~Hands() = default;
    };

    VoiceWorker(VoiceLibrary& library, Hands& hands) : library_(library), hands_(hands) {}

    // The window's side; none of these waits for the work.
    void Prepare();  // the index, without a pick
    void Pick(std::string token, std::uint32_t choice);
    // The sound of the latest pick once it is ready, and only once; never one of an earlier pick.
    std::optional<std::vector<std::uint8_t>> TakeSound();
    // Run ends as soon as the work under way next asks whether it is cancelled.
    void Stop();

    // The worker's thread: builds the index once, then finds and makes playable each pick in
    // turn, until Stop.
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

    std::mutex mutex_;
    std::condition_variable wake_;
    bool prepared_ = false, indexed_ = false;
    std::optional<Request> pending_;                  // the latest pick, not yet taken by Run
    std::optional<std::vector<std::uint8_t>> sound_;  // of the latest pick, not yet taken
    // Read without the lock, by the work that asks whether it is cancelled.
    std::atomic<bool> stopped_{false};
    std::atomic<std::uint64_t> latest_{0};  // the serial of the latest pick
};

}  // namespace corvane::voices
