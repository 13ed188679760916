// The voices of the main window's picks: looked for once the window waits for the user, and
// handed over pick by pick; the window never finds or plays one itself. Without voices a pick
// plays nothing.
#pragma once

#include <windows.h>

#include <random>
#include <string_view>

#include "windows/program.h"

namespace corvane::gui {

class PickVoices {
public:
    // The window's timer that has the voices looked for.
    static constexpr UINT_PTR kTimer = 1;

    explicit PickVoices(Program& program) : program_(program) {}

    // Once the window is drawn and waits for the user; without the timer, the first pick looks
    // for the voices.
    void PrepareSoon(HWND window) {
        if (program_.voices()) SetTimer(window, kTimer, kDelay, nullptr);
    }
    // kTimer: the voices are looked for.
    void Prepare(HWND window) {
        KillTimer(window, kTimer);
        if (program_.voices()) program_.voices()->Prepare();
    }
    // One of the token's sounds, chosen at random.
    void Play(std::string_view token) {
        if (VoiceSource* voices = program_.voices()) {
            voices->Pick(token, static_cast<std::uint32_t>(picks_()));
        }
    }

private:
    // Long after the first paint, and long before a user's first pick.
    static constexpr UINT kDelay = 250;  // milliseconds

    Program& program_;
    std::minstd_rand picks_{GetTickCount()};  // which of an entry's sounds plays
};

}  // namespace corvane::gui
