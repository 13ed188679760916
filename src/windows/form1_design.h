// The main window's design: its frame and every control in tab order, rectangles in twips.
// The one source of the window's geometry, shared with the start-up benchmark's floor program.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <array>

#include "menufile/menu_selection.h"
#include "windows/controls.h"
#include "windows/form1_ids.h"

namespace corvane::gui::form1 {

constexpr int kClientWidth = 4920, kClientHeight = 5040;
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr TwipsBox kFrame1Box{120, 1080, 2775, 3855};
constexpr TwipsBox kFrame2Box{3000, 1080, 1815, 1815};
constexpr TwipsBox kImage2Box{1185, 0, 2550, 1080};

constexpr TwipsBox In(const TwipsBox& frame, int left, int top, int width, int height) {
    return {frame.left + left, frame.top + top, width, height};
}

constexpr int kSlotFont = 180;    // "Times New Roman" 9 pt
constexpr int kButtonFont = 195;  // "System" 9.75 pt bold
constexpr int kListItem = 255;    // a slot box's list entry, in twips
constexpr int kDroppedItems = 12;

// Which of the window's fonts a control takes.
enum FontRole : int { kDialogText, kSlotText, kButtonText, kFontRoles };

constexpr DWORD kSibling = WS_CLIPSIBLINGS;
constexpr DWORD kSlotBoxStyle = kSibling | WS_TABSTOP | WS_GROUP | WS_VSCROLL | WS_DISABLED |
                                CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;
constexpr DWORD kLabelStyle = kSibling | SS_LEFTNOWORDWRAP | SS_NOPREFIX;
constexpr DWORD kFaceStyle = kSibling | WS_TABSTOP | BS_OWNERDRAW;
constexpr wchar_t kSlotTip[] = L"Select voice commands";
constexpr int kSlotBoxTops[kSlotCount] = {240, 600, 945, 1305, 1650, 2010, 2355, 2715, 3060, 3420};
constexpr int kLabelTops[kSlotCount] = {315, 675, 1020, 1380, 1725, 2085, 2430, 2790, 3135, 3495};
constexpr const wchar_t* kLabelCaptions[kSlotCount] = {L"1.", L"2.", L"3.", L"4.", L"5.",
                                                       L"6.", L"7.", L"8.", L"9.", L"0."};

constexpr ControlSpec SlotBox(int slot) {
    return {kCombo + slot,
            WC_COMBOBOXW,
            L"",
            kSlotBoxStyle,
            In(kFrame1Box, 360, kSlotBoxTops[slot - 1], 2295, 345),
            kSlotTip,
            true,
            kSlotText,
            kDroppedItems * kListItem};
}
constexpr ControlSpec SlotLabel(int slot) {
    return {kLabel + slot, WC_STATICW, kLabelCaptions[slot - 1],
            kLabelStyle | (slot == 1 ? WS_GROUP : 0),
            In(kFrame1Box, 120, kLabelTops[slot - 1], 120, 195)};
}

// In tab order; the frames come last so that they lie beneath the controls drawn on them.
constexpr std::array<ControlSpec, 31> kDesign = {{
    SlotBox(1),
    SlotBox(2),
    SlotBox(3),
    SlotBox(4),
    SlotBox(5),
    SlotBox(6),
    SlotBox(7),
    SlotBox(8),
    SlotBox(9),
    SlotBox(10),
    {kOptMenu + 0, WC_BUTTONW, L"&Multiple Menus",
     kSibling | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, In(kFrame2Box, 120, 240, 1455, 255),
     L"Use all the voice commands through multiple menus (only works if server has this mod)",
     true},
    {kOptMenu + 1, WC_BUTTONW, L"&Single Menu", kSibling | WS_TABSTOP | BS_AUTORADIOBUTTON,
     In(kFrame2Box, 120, 480, 1215, 255),
     L"Use 10 voice commands from a single menu (always works)", true},
    {kOptVoice + 0,
     WC_BUTTONW,
     L"&Zarn Voices",
     kSibling | WS_TABSTOP | WS_GROUP | WS_DISABLED | BS_AUTORADIOBUTTON,
     {3120, 1920, 1095, 255},
     L"Use the Zarn voice commands  (only works if other players have this mod)",
     true},
    {kOptVoice + 1,
     WC_BUTTONW,
     L"&Standard &Voices",
     kSibling | WS_TABSTOP | WS_DISABLED | BS_AUTORADIOBUTTON,
     {3120, 2160, 1575, 255},
     L"Use the standard voices only (always works)",
     true},
    {kChkTransparent, WC_BUTTONW, L"&Transparent",
     kSibling | WS_TABSTOP | WS_GROUP | WS_DISABLED | BS_AUTOCHECKBOX,
     In(kFrame2Box, 120, 1440, 1215, 255), L"Make the radio menu transparent", true},
    {kOk,
     WC_BUTTONW,
     L"OK",
     kFaceStyle | WS_GROUP,
     {3000, 3120, 1815, 495},
     nullptr,
     false,
     kButtonText},
    {kHelp, WC_BUTTONW, L"&Help", kFaceStyle, {3000, 3780, 1815, 495}, nullptr, false, kButtonText},
    {kExit, WC_BUTTONW, L"E&xit", kFaceStyle, {3000, 4440, 1815, 495}, nullptr, false, kButtonText},
    SlotLabel(1),
    SlotLabel(2),
    SlotLabel(3),
    SlotLabel(4),
    SlotLabel(5),
    SlotLabel(6),
    SlotLabel(7),
    SlotLabel(8),
    SlotLabel(9),
    SlotLabel(10),
    {kImage2, WC_STATICW, nullptr, kSibling | SS_BITMAP | SS_CENTERIMAGE, kImage2Box},
    {kFrame2, WC_BUTTONW, L"Menu Options", kSibling | BS_GROUPBOX, kFrame2Box, nullptr, true},
    {kFrame1, WC_BUTTONW, L"Voice Commands", kSibling | BS_GROUPBOX, kFrame1Box, nullptr, true},
}};

}  // namespace corvane::gui::form1
