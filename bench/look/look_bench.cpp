// The in-game look's figures, in-process under Wine, on the made-up game folder given (the look's
// art, a radio menu file to restore): the index built first, as the voices build it; then the
// time from the look's opening until its whole picture is drawn, and from each pick in the main
// window until the look has drawn it anew, the window painted.
// Usage: look_bench FOLDER [PICKS]
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "gamefiles/game_index.h"
#include "platform/game_files.h"
#include "platform/services.h"
#include "voices/voice_library.h"
#include "windows/form1.h"
#include "windows/game_look.h"
#include "windows/program.h"
#include "wingui/message_loop.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace corvane;

double Since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void Pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) wingui::DispatchLoopMessage(message);
}

std::wstring StatusOf(HWND look) {
    wchar_t text[256] = {};
    GetDlgItemTextW(look, gui::look::kStatus, text, 256);
    return text;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2 || !SetCurrentDirectoryW(argv[1])) {
        std::fprintf(stderr, "usage: look_bench FOLDER [PICKS]\n");
        return 2;
    }
    const int picks = argc > 2 ? _wtoi(argv[2]) : 100;
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    auto& index = *new gamefiles::GameIndex(platform::SystemGameFiles());
    voices::VoiceLibrary voices(index);
    gui::GameLook look(index, [] { return true; });
    const auto indexing = Clock::now();
    voices.Index();
    const double indexed = Since(indexing);

    gui::Program program(platform::SystemServices(), [](int) {});
    program.UseLook(look);
    gui::Form1 form(program);
    Pump();
    // The background too: the whole picture.
    SendMessageW(GetDlgItem(form.hwnd(), gui::form1::kChkTransparent), BM_CLICK, 0, 0);
    Pump();
    const auto opening = Clock::now();
    SendMessageW(form.hwnd(), WM_SYSCOMMAND, gui::form1::kLook, 0);
    HWND window = form.lookWindow() ? form.lookWindow()->hwnd() : nullptr;
    if (!window) {
        std::fprintf(stderr, "the look did not open\n");
        return 1;
    }
    while (StatusOf(window).find(L"reading") != std::wstring::npos && Since(opening) < 10000) {
        Pump();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
    }
    UpdateWindow(window);
    const double opened = Since(opening);

    std::vector<double> redraws;
    for (int i = 0; i < picks; ++i) {
        HWND box = GetDlgItem(form.hwnd(), gui::form1::kCombo + 1 + i % 10);
        const auto picked = Clock::now();
        SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(i % 21), 0);
        SendMessageW(form.hwnd(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(box), CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(box));
        UpdateWindow(window);
        redraws.push_back(Since(picked));
        Pump();
    }
    std::sort(redraws.begin(), redraws.end());
    std::printf("index built by the voices: %.1f ms\n", indexed);
    std::printf(
        "look opened on the indexed folder, whole picture drawn: %.1f ms (goal: at most "
        "100 ms); status \"%ls\"\n",
        opened, StatusOf(window).c_str());
    if (!redraws.empty()) {
        std::printf(
            "a pick redrawn in the look: median %.2f ms, worst %.2f ms over %d picks (goal: "
            "at most 16 ms)\n",
            redraws[redraws.size() / 2], redraws.back(), picks);
    }
    return 0;
}
