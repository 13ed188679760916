#include "platform/sound_player_win.h"

#include <windows.h>
#include <mmsystem.h>

#include <utility>

#include "platform/system_library_win.h"

namespace corvane::platform {
namespace {

using PlaySoundFn = BOOL(WINAPI*)(LPCWSTR, HMODULE, DWORD);

// winmm.dll is not a known DLL: only the system folder's copy is taken.
PlaySoundFn PlaySoundFunction() {
    static const PlaySoundFn play =
        ModuleFunction<PlaySoundFn>(LoadSoundLibrary(L"winmm.dll"), "PlaySoundW");
    return play;
}

}  // namespace

SystemSoundPlayer::~SystemSoundPlayer() { Stop(); }

// A sound played from memory is read while it plays; the buffer is released only once the
// system has stopped, which PlaySoundW with no sound does before it returns.
void SystemSoundPlayer::Stop() {
    if (playing_.empty()) return;
    if (PlaySoundFn play = PlaySoundFunction()) play(nullptr, nullptr, 0);
    playing_.clear();
    playing_.shrink_to_fit();
}

void SystemSoundPlayer::Play(std::vector<std::uint8_t> wave) {
    Stop();
    PlaySoundFn play = PlaySoundFunction();
    if (!play || wave.empty()) return;
    playing_ = std::move(wave);
    // Without SND_NODEFAULT a sound that cannot be played would ring the default sound instead.
    if (!play(reinterpret_cast<LPCWSTR>(playing_.data()), nullptr,
              SND_MEMORY | SND_ASYNC | SND_NODEFAULT)) {
        playing_.clear();
    }
}

}  // namespace corvane::platform
