// How long corvane.exe takes to answer its window's messages while a player picks command after
// command, and each pick to return, on a hostile game folder and on one whose voices are each ten
// seconds long, so that every pick cuts off a voice that plays; and how long it takes to end once
// its window is closed, beside an empty Win32 program's end under the same system. Another thread
// asks the window for an answer every few milliseconds all the while. Run with a sound device
// that plays at real speed (paced_sink.py), or stopping a voice costs nothing.
// Usage: answer_bench CORVANE_EXE EMPTY_WINDOW_EXE HOSTILE_FOLDER VOICES_FOLDER [PICKS]
//   VOICES_FOLDER is made anew: loose files, the radio menu file copied from HOSTILE_FOLDER.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "windows/form1_ids.h"

namespace {

using Clock = std::chrono::steady_clock;
using corvane::gui::form1::kCombo;

double Since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Search {
    DWORD pid;
    const wchar_t* className;
    HWND found;
};

BOOL CALLBACK Match(HWND window, LPARAM context) {
    auto& search = *reinterpret_cast<Search*>(context);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    if (owner != search.pid || !IsWindowVisible(window) || std::wstring(name) != search.className) {
        return TRUE;
    }
    search.found = window;
    return FALSE;
}

// A program started in the folder, and its window of that class once it is shown.
struct Run {
    Run(const wchar_t* exe, const wchar_t* folder, const wchar_t* className) {
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        std::wstring commandLine = L"\"" + std::wstring(exe) + L"\"";
        if (!CreateProcessW(exe, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder,
                            &startup, &process)) {
            return;
        }
        for (int i = 0; i < 300 && !window; ++i, Sleep(100)) {
            Search search{process.dwProcessId, className, nullptr};
            EnumWindows(Match, reinterpret_cast<LPARAM>(&search));
            window = search.found;
        }
    }
    ~Run() {
        if (!process.hProcess) return;
        if (WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT) {
            TerminateProcess(process.hProcess, 1);
        }
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }

    // From the close of its window to the end of the process; negative when it did not end.
    double CloseToEnd() {
        const auto closed = Clock::now();
        PostMessageW(window, WM_CLOSE, 0, 0);
        const bool ended = WaitForSingleObject(process.hProcess, 10000) == WAIT_OBJECT_0;
        return ended ? Since(closed) : -1;
    }

    PROCESS_INFORMATION process{};
    HWND window = nullptr;
};

// The Standard set's commands, as the radio menu file of the hostile folder has them.
const char* const kTokens[] = {
    "advance",       "affirmative", "await_orders", "careful",  "check_fire",   "clear",
    "cover_me",      "fire_hole",   "check_out",    "got_him",  "got_it",       "grenade",
    "hold_position", "need_backup", "man_down",     "negative", "obj_complete", "sniper",
    "take_cover",    "under_fire",  "yes_sir"};

bool WriteBytes(const std::wstring& path, const void* bytes, std::size_t size) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const BOOL done = WriteFile(file, bytes, static_cast<DWORD>(size), &written, nullptr);
    CloseHandle(file);
    return done && written == size;
}

// A game folder whose every command plays one WAV of ten seconds: a tone, 16-bit mono at
// 22,050 Hz, as loose files in base.
bool MakeLongVoices(const std::wstring& folder, const std::wstring& menuFrom) {
    for (const wchar_t* sub :
         {L"", L"\\base", L"\\base\\scripts", L"\\base\\sound", L"\\base\\mp", L"\\base\\mp\\ui"}) {
        CreateDirectoryW((folder + sub).c_str(), nullptr);
    }
    const std::wstring menu = L"\\base\\mp\\ui\\ingame_radio.menu";
    if (!WriteBytes(folder + L"\\SoF2MP.exe", "", 0) ||
        !CopyFileW((menuFrom + menu).c_str(), (folder + menu).c_str(), FALSE)) {
        return false;
    }
    std::string script = "male\n";
    for (const char* token : kTokens) {
        script += std::string(token) + " { sound/long.wav \"" + token + "\" }\n";
    }
    const std::uint32_t rate = 22050, samples = rate * 10, data = samples * 2;
    std::vector<std::uint8_t> wave(44 + data);
    auto put = [&](std::size_t at, std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) wave[at + i] = static_cast<std::uint8_t>(value >> 8 * i);
    };
    std::memcpy(wave.data(), "RIFF", 4);
    put(4, 36 + data, 4);
    std::memcpy(wave.data() + 8, "WAVEfmt ", 8);
    put(16, 16, 4);
    put(20, 1, 2);  // PCM
    put(22, 1, 2);
    put(24, rate, 4);
    put(28, rate * 2, 4);
    put(32, 2, 2);
    put(34, 16, 2);
    std::memcpy(wave.data() + 36, "data", 4);
    put(40, data, 4);
    for (std::uint32_t i = 0; i < samples; ++i) {
        put(44 + 2 * i, static_cast<std::uint16_t>((i / 25 % 2 ? 6000 : -6000)), 2);
    }
    return WriteBytes(folder + L"\\base\\scripts\\male1.voice", script.data(), script.size()) &&
           WriteBytes(folder + L"\\base\\sound\\long.wav", wave.data(), wave.size());
}

struct Figures {
    double worstAnswer = 0, worstPick = 0, medianPick = 0;
    int unanswered = 0;
};

// As a held arrow key moves through the list: a pick every 30 ms, each slot in turn, while
// another thread asks the window for an answer.
Figures Pick(HWND window, int picks) {
    std::atomic<bool> picking = true;
    Figures figures;
    std::thread asker([&] {
        while (picking) {
            const auto start = Clock::now();
            DWORD_PTR result = 0;
            if (!SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &result)) {
                ++figures.unanswered;
            }
            figures.worstAnswer = std::max(figures.worstAnswer, Since(start));
            Sleep(2);
        }
    });
    std::vector<double> times;
    for (int i = 0; i < picks; ++i) {
        const int slot = i / 21 % 10 + 1, position = i % 21;
        HWND box = GetDlgItem(window, kCombo + slot);
        SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(position), 0);
        const auto start = Clock::now();
        SendMessageW(window, WM_COMMAND, MAKEWPARAM(kCombo + slot, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(box));
        times.push_back(Since(start));
        Sleep(30);
    }
    picking = false;
    asker.join();
    std::sort(times.begin(), times.end());
    if (!times.empty()) {
        figures.medianPick = times[times.size() / 2];
        figures.worstPick = times.back();
    }
    return figures;
}

void Print(const char* folder, int picks, const Figures& figures) {
    std::printf(
        "%s, %d picks: worst answer %.1f ms (goal: at most 50)%s; a pick took %.2f ms, at "
        "worst %.2f ms (goal: at most 5)\n",
        folder, picks, figures.worstAnswer, figures.unanswered ? ", some never answered" : "",
        figures.medianPick, figures.worstPick);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 5) {
        std::fprintf(stderr,
                     "usage: answer_bench CORVANE_EXE EMPTY_WINDOW_EXE HOSTILE_FOLDER "
                     "VOICES_FOLDER [PICKS]\n");
        return 2;
    }
    const int picks = argc > 5 ? _wtoi(argv[5]) : 200;
    if (!MakeLongVoices(argv[4], argv[3])) {
        std::fprintf(stderr, "the folder of ten-second voices could not be made\n");
        return 1;
    }
    double floor = -1;
    {
        Run empty(argv[2], argv[3], L"EmptyWindow");
        if (empty.window) {
            Sleep(500);
            floor = empty.CloseToEnd();
        }
    }
    double end = 0;
    bool ended = true;
    const struct {
        const wchar_t* folder;
        const char* name;
    } rounds[] = {{argv[3], "hostile folder"}, {argv[4], "ten-second voices"}};
    for (const auto& round : rounds) {
        Run corvane(argv[1], round.folder, L"Corvane.Form1");
        if (!corvane.window) {
            std::fprintf(stderr, "corvane.exe showed no window\n");
            return 1;
        }
        Print(round.name, picks, Pick(corvane.window, picks));
        // Closed while the voices may still be at work on the last picks, or play the last.
        const double closed = corvane.CloseToEnd();
        ended = ended && closed >= 0;
        end = std::max(end, closed);
    }
    if (!ended) {
        std::printf("closed: did not end within 10 s\n");
    } else {
        std::printf(
            "closed to ended: at worst %.0f ms, an empty window's %.0f ms, so %.0f ms more "
            "(goal: at most 200)\n",
            end, floor, end - floor);
    }
    return 0;
}
