// How long corvane.exe takes to answer its window's messages while a player picks command after
// command, on the game folder given, and how long it takes to end once its window is closed.
// Another thread asks the window for an answer every few milliseconds all the while.
// Usage: answer_bench CORVANE_EXE FOLDER [PICKS]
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
    HWND found;
};

BOOL CALLBACK Match(HWND window, LPARAM context) {
    auto& search = *reinterpret_cast<Search*>(context);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    if (owner != search.pid || !IsWindowVisible(window) || std::wstring(name) != L"Corvane.Form1") {
        return TRUE;
    }
    search.found = window;
    return FALSE;
}

HWND MainWindow(DWORD pid) {
    Search search{pid, nullptr};
    EnumWindows(Match, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: answer_bench CORVANE_EXE FOLDER [PICKS]\n");
        return 2;
    }
    const int picks = argc > 3 ? _wtoi(argv[3]) : 200;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    std::wstring commandLine = L"\"" + std::wstring(argv[1]) + L"\"";
    if (!CreateProcessW(argv[1], commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, argv[2],
                        &startup, &process)) {
        std::fprintf(stderr, "cannot start corvane.exe\n");
        return 1;
    }
    HWND form = nullptr;
    for (int i = 0; i < 300 && !form; ++i, Sleep(100)) form = MainWindow(process.dwProcessId);
    if (!form) {
        std::fprintf(stderr, "corvane.exe showed no window\n");
        TerminateProcess(process.hProcess, 1);
        return 1;
    }
    std::atomic<bool> picking = true;
    double worst = 0;
    int unanswered = 0;
    std::thread asker([&] {
        while (picking) {
            const auto start = Clock::now();
            DWORD_PTR result = 0;
            if (!SendMessageTimeoutW(form, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &result))
                ++unanswered;
            worst = std::max(worst, Since(start));
            Sleep(2);
        }
    });
    // As a held arrow key moves through the list: a pick every 30 ms, each slot in turn.
    for (int i = 0; i < picks; ++i) {
        const int slot = i / 21 % 10 + 1, position = i % 21;
        HWND box = GetDlgItem(form, kCombo + slot);
        SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(position), 0);
        SendMessageW(form, WM_COMMAND, MAKEWPARAM(kCombo + slot, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(box));
        Sleep(30);
    }
    Sleep(500);  // the last pick found and played
    picking = false;
    asker.join();
    const auto closed = Clock::now();
    PostMessageW(form, WM_CLOSE, 0, 0);
    const bool ended = WaitForSingleObject(process.hProcess, 10000) == WAIT_OBJECT_0;
    const double end = Since(closed);
    if (!ended) TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    std::printf("%d picks: worst answer %.1f ms (goal: at most 50)%s\n", picks, worst,
                unanswered ? ", some never answered" : "");
    std::printf("closed to ended: %.0f ms (goal: at most 200)%s\n", end,
                ended ? "" : ", and it had to be ended");
    return 0;
}
