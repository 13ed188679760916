#include "corvane_process.h"

#include <thread>

#include "gamefolder/apply_command.h"
#include "platform/wide_text_win.h"

namespace corvane::testing {
namespace {

struct Search {
    DWORD pid;
    const wchar_t *className, *title;
    HWND found;
};

BOOL CALLBACK Match(HWND window, LPARAM context) {
    auto& search = *reinterpret_cast<Search*>(context);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    if (pid != search.pid || !IsWindowVisible(window) || std::wstring(name) != search.className) {
        return TRUE;
    }
    if (search.title && TextOf(window) != search.title) return TRUE;
    search.found = window;
    return FALSE;
}

}  // namespace

std::filesystem::path ExeBesideUs() {
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return std::filesystem::path(path).parent_path() / "corvane.exe";
}

bool WaitFor(const std::function<bool()>& done, std::chrono::seconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

std::wstring TextOf(HWND window) {
    wchar_t text[1024] = {};
    GetWindowTextW(window, text, 1024);
    return text;
}

Corvane::Corvane(const std::filesystem::path& startFolder, const std::wstring& arguments,
                 const std::filesystem::path& exe) {
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    std::wstring commandLine = L"\"" + exe.wstring() + L"\"";
    if (!arguments.empty()) commandLine += L" " + arguments;
    if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        startFolder.c_str(), &startup, &process_)) {
        ADD_FAILURE() << "could not start " << exe.string();
    }
}

Corvane::~Corvane() {
    if (!process_.hProcess) return;
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
        TerminateProcess(process_.hProcess, 99);
        WaitForSingleObject(process_.hProcess, 10000);  // its files are let go before cleaning up
    }
    CloseHandle(process_.hProcess);
    CloseHandle(process_.hThread);
}

HWND Corvane::Find(const wchar_t* className, const wchar_t* title) const {
    Search search{process_.dwProcessId, className, title, nullptr};
    EnumWindows(Match, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND Corvane::WaitForWindow(const wchar_t* className, const wchar_t* title) const {
    HWND found = nullptr;
    WaitFor([&] { return (found = Find(className, title)) != nullptr; });
    return found;
}

std::wstring Corvane::Answer(HWND box) const {
    const std::wstring prompt = TextOf(GetDlgItem(box, 0xFFFF));
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    WaitFor([&] { return !IsWindow(box); });
    return prompt;
}

bool Corvane::Exited(DWORD& code) const {
    if (WaitForSingleObject(process_.hProcess, 30000) != WAIT_OBJECT_0) return false;
    GetExitCodeProcess(process_.hProcess, &code);
    return true;
}

void Corvane::ApplyAndExit(HWND form) const {
    PostMessageW(GetDlgItem(form, kOk), BM_CLICK, 0, 0);
    HWND confirmation = WaitForWindow(kMessageBoxClass, L"Corvane");
    ASSERT_NE(confirmation, nullptr);
    EXPECT_EQ(Answer(confirmation), L"Radio Menu is now changed");
    HWND farewell = WaitForWindow(kMessageBoxClass, L"Exit");
    ASSERT_NE(farewell, nullptr);
    EXPECT_EQ(Answer(farewell), platform::Widen(std::string("Visit ") + kMakersWebSite));
    DWORD code = 99;
    ASSERT_TRUE(Exited(code));
    EXPECT_EQ(code, 0u);
}

void Choose(HWND form, int slot, int position) {
    HWND box = GetDlgItem(form, kCombo + slot);
    SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(position), 0);
    SendMessageW(form, WM_COMMAND, MAKEWPARAM(kCombo + slot, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(box));
}

bool IsChecked(HWND form, int id) {
    return SendMessageW(GetDlgItem(form, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

}  // namespace corvane::testing
