// corvane.exe run as its own process and driven from outside, as a player would.
#pragma once

#include <windows.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "windows/form1_ids.h"

namespace corvane::testing {

using gui::form1::kChkTransparent;
using gui::form1::kCombo;
using gui::form1::kExit;
using gui::form1::kHelp;
using gui::form1::kOk;
using gui::form1::kOptMenu;
using gui::form1::kOptVoice;
constexpr wchar_t kMainWindowClass[] = L"Corvane.Form1";
constexpr wchar_t kMessageBoxClass[] = L"#32770";
// The radio menu file, from the game folder.
inline const std::filesystem::path kMenuFile = "base/mp/ui/ingame_radio.menu";

std::filesystem::path ExeBesideUs();
bool WaitFor(const std::function<bool()>& done,
             std::chrono::seconds timeout = std::chrono::seconds(30));
std::wstring TextOf(HWND window);

// One run of corvane.exe with the given current folder and the text after the program's name.
class Corvane {
public:
    explicit Corvane(const std::filesystem::path& startFolder, const std::wstring& arguments = {},
                     const std::filesystem::path& exe = ExeBesideUs());
    ~Corvane();
    Corvane(const Corvane&) = delete;
    Corvane& operator=(const Corvane&) = delete;

    // The first visible top-level window of ours with the class and, if given, the title.
    HWND Find(const wchar_t* className, const wchar_t* title = nullptr) const;
    HWND WaitForWindow(const wchar_t* className, const wchar_t* title = nullptr) const;
    // Reads a message box's prompt and presses its OK button.
    std::wstring Answer(HWND box) const;
    bool Exited(DWORD& code) const;
    // OK, both boxes answered, and the program ends with 0.
    void ApplyAndExit(HWND form) const;

private:
    PROCESS_INFORMATION process_{};
};

void Choose(HWND form, int slot, int position);
bool IsChecked(HWND form, int id);

}  // namespace corvane::testing
