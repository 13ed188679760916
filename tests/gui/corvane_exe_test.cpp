// corvane.exe as a player runs it: started in a game folder, choices made, OK, both boxes
// answered; then started again to find the choices restored.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "core/test_support.h"
#include "menufile/menu_writer.h"
#include "platform/wide_text_win.h"
#include "windows/apply_command.h"

namespace corvane::testing {
namespace {

// Ids of the main window's controls, as a program outside the exe sees them.
constexpr int kOk = IDOK, kCombo = 100, kOptMenu = 200, kOptVoice = 210, kChkTransparent = 220;

std::filesystem::path ExeBesideUs() {
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return std::filesystem::path(path).parent_path() / "corvane.exe";
}

bool WaitFor(const std::function<bool()>& done,
             std::chrono::seconds timeout = std::chrono::seconds(30)) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

std::wstring TextOf(HWND window) {
    wchar_t text[512] = {};
    GetWindowTextW(window, text, 512);
    return text;
}

// One run of corvane.exe with the given current folder.
class Corvane {
public:
    explicit Corvane(const std::filesystem::path& gameFolder) {
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        std::wstring commandLine = L"\"" + ExeBesideUs().wstring() + L"\"";
        if (!CreateProcessW(ExeBesideUs().c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                            nullptr, gameFolder.c_str(), &startup, &process_)) {
            ADD_FAILURE() << "could not start " << ExeBesideUs().string();
        }
    }
    ~Corvane() {
        if (!process_.hProcess) return;
        if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT)
            TerminateProcess(process_.hProcess, 99);
        CloseHandle(process_.hProcess);
        CloseHandle(process_.hThread);
    }

    // The first visible top-level window of ours with the class and, if given, the title.
    HWND Find(const wchar_t* className, const wchar_t* title = nullptr) const {
        Search search{process_.dwProcessId, className, title, nullptr};
        EnumWindows(Match, reinterpret_cast<LPARAM>(&search));
        return search.found;
    }

    HWND WaitForWindow(const wchar_t* className, const wchar_t* title = nullptr) const {
        HWND found = nullptr;
        WaitFor([&] { return (found = Find(className, title)) != nullptr; });
        return found;
    }

    // Reads a message box's prompt and presses its OK button.
    std::wstring Answer(HWND box) const {
        const std::wstring prompt = TextOf(GetDlgItem(box, 0xFFFF));
        PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        WaitFor([&] { return !IsWindow(box); });
        return prompt;
    }

    bool Exited(DWORD& code) const {
        if (WaitForSingleObject(process_.hProcess, 30000) != WAIT_OBJECT_0) return false;
        GetExitCodeProcess(process_.hProcess, &code);
        return true;
    }

private:
    struct Search {
        DWORD pid;
        const wchar_t *className, *title;
        HWND found;
    };
    static BOOL CALLBACK Match(HWND window, LPARAM context) {
        auto& search = *reinterpret_cast<Search*>(context);
        DWORD pid = 0;
        GetWindowThreadProcessId(window, &pid);
        wchar_t name[64] = {};
        GetClassNameW(window, name, 64);
        if (pid != search.pid || !IsWindowVisible(window) ||
            std::wstring(name) != search.className) {
            return TRUE;
        }
        if (search.title && TextOf(window) != search.title) return TRUE;
        search.found = window;
        return FALSE;
    }

    PROCESS_INFORMATION process_{};
};

void Choose(HWND form, int slot, int position) {
    HWND box = GetDlgItem(form, kCombo + slot);
    SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(position), 0);
    SendMessageW(form, WM_COMMAND, MAKEWPARAM(kCombo + slot, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(box));
}

bool IsChecked(HWND form, int id) {
    return SendMessageW(GetDlgItem(form, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

TEST(CorvaneExe, WritesTheChosenMenuAndRestoresItOnTheNextStart) {
    ScratchFolder game;
    WriteBytes(game.path() / "SoF2MP.exe", "MZ");
    const std::pair<int, int> choices[] = {{1, 3}, {5, 20}, {10, 0}};

    MenuSelection expected;
    expected.mode = MenuMode::Single;
    expected.voiceSet = VoiceSet::Standard;
    expected.transparent = false;
    for (auto [slot, position] : choices) {
        expected.slots[slot - 1] = {DefaultItemList(static_cast<std::int16_t>(position + 1)),
                                    static_cast<std::int16_t>(position)};
    }
    {
        Corvane run(game.path());
        HWND form = run.WaitForWindow(L"Corvane.Form1");
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(TextOf(form), L"Corvane");
        for (int id : {kOptMenu + 1, kOptVoice + 1, kChkTransparent}) {
            SendMessageW(GetDlgItem(form, id), BM_CLICK, 0, 0);
        }
        for (auto [slot, position] : choices) Choose(form, slot, position);
        PostMessageW(GetDlgItem(form, kOk), BM_CLICK, 0, 0);

        HWND confirmation = run.WaitForWindow(L"#32770", L"Corvane");
        ASSERT_NE(confirmation, nullptr);
        EXPECT_EQ(run.Answer(confirmation), L"Radio Menu is now changed");
        HWND farewell = run.WaitForWindow(L"#32770", L"Exit");
        ASSERT_NE(farewell, nullptr);
        EXPECT_EQ(run.Answer(farewell), platform::Widen(std::string("Visit ") + kMakersWebSite));
        DWORD code = 99;
        ASSERT_TRUE(run.Exited(code));
        EXPECT_EQ(code, 0u);
    }
    EXPECT_EQ(ReadBytes(game.path() / "base/mp/ui/ingame_radio.menu"), FormatMenuFile(expected));

    Corvane again(game.path());
    HWND form = again.WaitForWindow(L"Corvane.Form1");
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(IsChecked(form, kOptMenu + 1));
    EXPECT_TRUE(IsChecked(form, kOptVoice + 1));
    EXPECT_TRUE(IsChecked(form, kChkTransparent)) << "never taken from the file";
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        EXPECT_EQ(SendMessageW(GetDlgItem(form, kCombo + slot), CB_GETCURSEL, 0, 0),
                  expected.slots[slot - 1].position)
            << slot;
    }
    PostMessageW(form, WM_CLOSE, 0, 0);
    DWORD code = 99;
    ASSERT_TRUE(again.Exited(code));
    EXPECT_EQ(code, 0u);
}

}  // namespace
}  // namespace corvane::testing
