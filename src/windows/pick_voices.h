// The voices of the main window's picks: looked for once the window waits for the user, found
// away from the window's thread and played once ready. A new pick cuts off the voice still
// playing. Without voices or a player a pick plays nothing.
#pragma once

#include <windows.h>

#include <random>
#include <string_view>

#include "windows/program.h"

namespace corvane::gui {

class PickVoices {
public:
    // The window's message that the voice of the latest pick is ready to be taken and played.
    static constexpr UINT kReady = WM_APP + 1;
    // The window's timer that has the voices looked for.
    static constexpr UINT_PTR kTimer = 1;

    explicit PickVoices(Program& program) : program_(program) {}

    // From the window's creation on, a voice that is ready is told to it as kReady.
    void Listen(HWND window) {
        if (VoiceSource* voices = program_.voices()) {
            voices->Listen([window] { PostMessageW(window, kReady, 0, 0); });
        }
    }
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
    void Play(std::string_view token);
    // kReady.
    void PlayReady();
    // WM_NCDESTROY: nothing more is told to the window.
    void Stop() {
        if (program_.voices()) program_.voices()->Listen({});
    }

private:
    // Long after the first paint, and long before a user's first pick.
    static constexpr UINT kDelay = 250;  // milliseconds

    Program& program_;
    std::minstd_rand picks_{GetTickCount()};  // which of an entry's sounds plays
};

}  // namespace corvane::gui
