// Where the main window's picks go: their voices are found and made playable elsewhere, and
// handed back once ready, so the window never waits for them.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace corvane::gui {

class VoiceSource {
public:
    virtual ~VoiceSource() = default;
    // `ready` is called, on any thread, whenever a sound waits to be taken; empty: no more.
    virtual void Listen(std::function<void()> ready) = 0;
    // Starts finding the voices; called once the window is on screen.
    virtual void Prepare() = 0;
    // Starts finding one of the token's sounds; replaces a pick whose sound is not yet ready.
    virtual void Pick(std::string_view token, std::uint32_t choice) = 0;
    // The latest pick's sound, a WAV image, once it is ready; nullopt otherwise.
    virtual std::optional<std::vector<std::uint8_t>> TakeSound() = 0;
};

}  // namespace corvane::gui
