// Where the main window's picks go: their voices are found and played elsewhere, so the window
// never waits for the game's files or the sound device.
#pragma once

#include <cstdint>
#include <string_view>

namespace corvane::gui {

class VoiceSource {
public:
    virtual ~VoiceSource() = default;
    // Starts finding the voices; called once the window is on screen.
    virtual void Prepare() = 0;
    // Cuts off the voice playing and starts finding one of the token's sounds, which plays once
    // found unless a later pick came first.
    virtual void Pick(std::string_view token, std::uint32_t choice) = 0;
};

}  // namespace corvane::gui
