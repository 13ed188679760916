// corvane.exe plays a voice as it is picked: the game archive's sound decoded and played through
// the system's own libraries, never through files of those names in the game folder.
#include <windows.h>
#include <gtest/gtest.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cwctype>
#include <string>
#include <vector>

#include "core/test_support.h"
#include "gui/corvane_process.h"
#include "menufile/menu_writer.h"

namespace corvane::testing {
namespace {

std::wstring Lower(std::wstring text) {
    std::transform(text.begin(), text.end(), text.begin(), ::towlower);
    return text;
}

// Full paths, in lower case, of the modules loaded in the process that owns `window`.
std::vector<std::wstring> ModulesOf(HWND window) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    std::vector<std::wstring> modules;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, process);
    if (snapshot == INVALID_HANDLE_VALUE) return modules;
    MODULEENTRY32W entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Module32FirstW(snapshot, &entry); more; more = Module32NextW(snapshot, &entry))
        modules.push_back(Lower(entry.szExePath));
    CloseHandle(snapshot);
    return modules;
}

std::wstring SystemFolderPath(const wchar_t* name) {
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    return Lower(std::wstring(folder, length) + L'\\' + name);
}

bool Holds(const std::vector<std::wstring>& modules, const std::wstring& path) {
    return std::find(modules.begin(), modules.end(), path) != modules.end();
}

TEST(CorvaneVoices, APickPlaysThroughTheSystemsLibrariesWithNoBoxAndTheSameFileWritten) {
    ScratchFolder game;
    WriteBytes(game.path() / "SoF2MP.exe", "MZ");
    std::filesystem::create_directories(game.path() / "base/mp/ui");
    WriteBytes(game.path() / "base/game_base.pk3", EmbeddedFile("game_base.pk3"));
    // Planted where a loader that searched the current folder would take them.
    for (const char* name : {"winmm.dll", "msacm32.dll"}) WriteBytes(game.path() / name, "MZ");
    MenuSelection stored;
    stored.mode = MenuMode::Single;
    stored.voiceSet = VoiceSet::Standard;
    stored.transparent = true;
    WriteBytes(game.path() / kMenuFile, FormatMenuFile(stored));

    Corvane run(game.path());
    HWND form = run.WaitForWindow(kMainWindowClass);
    ASSERT_NE(form, nullptr);
    // Each voice is found and played on the program's own thread: one pick at a time, as the
    // latest pick wins.
    Choose(form, 1, 0);  // "advance": an MP3 in the archive, decoded through msacm32
    EXPECT_TRUE(WaitFor([&] { return Holds(ModulesOf(form), SystemFolderPath(L"msacm32.dll")); }));
    EXPECT_TRUE(WaitFor([&] { return Holds(ModulesOf(form), SystemFolderPath(L"winmm.dll")); }));
    Choose(form, 2, 1);  // "affirmative": a WAV
    Choose(form, 3, 2);  // not in the voice script: silent
    const auto modules = ModulesOf(form);
    for (const std::wstring& module : modules) {
        EXPECT_NE(module.find(Lower(game.path().wstring())), 0u) << "from the game folder";
    }
    EXPECT_EQ(run.Find(kMessageBoxClass), nullptr);

    stored.slots[0] = {DefaultItemList(1), 0};
    stored.slots[1] = {DefaultItemList(2), 1};
    stored.slots[2] = {DefaultItemList(3), 2};
    run.ApplyAndExit(form);
    EXPECT_EQ(ReadBytes(game.path() / kMenuFile), FormatMenuFile(stored));
}

}  // namespace
}  // namespace corvane::testing
