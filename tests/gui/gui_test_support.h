// Drives the real windows in-process as a user would: clicks, selections and keys pass through
// the same dialog-key routing as the program's message loop.
#pragma once

#include <windows.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/test_support.h"
#include "menufile/menu_selection.h"
#include "windows/form1.h"
#include "windows/program.h"

namespace corvane::testing {

// Runs every queued message, dialog keys first, as RunMessageLoop does.
void Pump();
// Pumps until `done` or the timeout; true when done.
bool PumpUntil(const std::function<bool()>& done,
               std::chrono::milliseconds timeout = std::chrono::seconds(10));

std::wstring TextOf(HWND window);
RECT ClientRectOf(HWND control);  // in its parent's client coordinates
bool IsChecked(HWND button);
std::vector<std::wstring> EntriesOf(HWND box);
std::vector<std::wstring> EntriesOf(VoiceSet set);
// The text and background colour a window gives `control` through WM_CTLCOLOR*.
struct Colours {
    COLORREF text, background;
};
Colours ColoursOf(HWND control, UINT message = WM_CTLCOLORSTATIC);
// The colour of one pixel of an owner-drawn control, painted into a memory bitmap.
COLORREF PaintedPixel(HWND control, int x, int y);
// The font a control was given, and the font that came out of it: a raster face keeps its own
// sizes whatever height was asked for.
LOGFONTW FontOf(HWND control);
struct RealizedFont {
    std::wstring face;
    int emHeight;  // pixels
    bool outline;  // TrueType or vector, drawn at any size
};
RealizedFont RealizedFontOf(HWND control);
// Every pixel, row by row from the top, of a bitmap and of a control's client area painted.
struct Pixels {
    int width = 0, height = 0;
    std::vector<DWORD> bgr;  // 0x00RRGGBB
};
Pixels PixelsOf(HBITMAP bitmap);
Pixels PaintedPixels(HWND control);
// Our top-level windows of the given class, on this thread.
std::vector<HWND> ThreadWindows(const wchar_t* className);

// A scratch game folder, recorded message boxes and a Program whose end is recorded.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;

    void WriteGameMarker();
    void WriteMenuFile(const MenuSelection& selection);
    gui::Form1& Start() { return Start(program); }
    // The main window of another program, whose services the test chose.
    gui::Form1& Start(gui::Program& other);

    HWND Item(int id) const { return GetDlgItem(form->hwnd(), id); }
    HWND SlotBox(int slot) const { return Item(gui::form1::kCombo + slot); }
    void Click(HWND button);
    void Click(int id) { Click(Item(id)); }
    // Picks list position `position` of Combo(slot) as a mouse choice would.
    void Choose(int slot, int position);
    // A key pressed on the focused control.
    void Press(UINT key);
    // Alt + letter.
    void PressAccessKey(wchar_t letter);
    // The in-game look, from the main window's window menu; null when it did not open.
    gui::FrmLook* OpenLook();

    ScratchFolder folder;
    RecordingServices services;
    std::vector<int> endings;  // exit codes the program was ended with
    gui::Program program{services, [this](int code) { endings.push_back(code); }};
    std::unique_ptr<gui::Form1> form;
};

}  // namespace corvane::testing
