// How long corvane.exe takes to answer its window's messages while a player picks command after
// command, on the game folder given, and how long it takes to end once its window is closed,
// beside an empty Win32 program's end under the same system. Another thread asks the window for
// an answer every few milliseconds all the while.
// Usage: answer_bench CORVANE_EXE EMPTY_WINDOW_EXE FOLDER [PICKS]
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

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

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: answer_bench CORVANE_EXE EMPTY_WINDOW_EXE FOLDER [PICKS]\n");
        return 2;
    }
    const int picks = argc > 4 ? _wtoi(argv[4]) : 200;
    double floor = -1;
    {
        Run empty(argv[2], argv[3], L"EmptyWindow");
        if (empty.window) {
            Sleep(500);
            floor = empty.CloseToEnd();
        }
    }
    Run corvane(argv[1], argv[3], L"Corvane.Form1");
    if (!corvane.window) {
        std::fprintf(stderr, "corvane.exe showed no window\n");
        return 1;
    }
    std::atomic<bool> picking = true;
    double worst = 0;
    int unanswered = 0;
    std::thread asker([&] {
        while (picking) {
            const auto start = Clock::now();
            DWORD_PTR result = 0;
            if (!SendMessageTimeoutW(corvane.window, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &result)) {
                ++unanswered;
            }
            worst = std::max(worst, Since(start));
            Sleep(2);
        }
    });
    // As a held arrow key moves through the list: a pick every 30 ms, each slot in turn.
    for (int i = 0; i < picks; ++i) {
        const int slot = i / 21 % 10 + 1, position = i % 21;
        HWND box = GetDlgItem(corvane.window, kCombo + slot);
        SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(position), 0);
        SendMessageW(corvane.window, WM_COMMAND, MAKEWPARAM(kCombo + slot, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(box));
        Sleep(30);
    }
    picking = false;
    asker.join();
    // Closed while the voices may still be at work on the last picks.
    const double end = corvane.CloseToEnd();
    std::printf("%d picks: worst answer %.1f ms (goal: at most 50)%s\n", picks, worst,
                unanswered ? ", some never answered" : "");
    if (end < 0) {
        std::printf("closed: did not end within 10 s\n");
    } else {
        std::printf(
            "closed to ended: %.0f ms, an empty window's %.0f ms, so %.0f ms more "
            "(goal: at most 200)\n",
            end, floor, end - floor);
    }
    return 0;
}
