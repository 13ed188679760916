// The main window's design: its frame and every control in tab order, rectangles in twips.
// The one source of the window's geometry, shared with the start-up benchmark's floor program.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <array>

#include "menufile/menu_selection.h"
#include "windows/form1_ids.h"
#include "wingui/controls.h"

namespace corvane::gui::form1 {

constexpr int kClientWidth = 4920, kClientHeight = 5040;
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr wingui::TwipsBox kFrame1Box{120, 1080, 2775, 3855};
constexpr wingui::TwipsBox kFrame2Box{3000, 1080, 1815, 1815};
constexpr wingui::TwipsBox kImage2Box{1185, 0, 2550, 1080};

constexpr wingui::TwipsBox In(const wingui::TwipsBox& frame, int left, int top, int width,
                              int height) {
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

constexpr wingui::ControlSpec SlotBox(int slot) {
    return {.id = kCombo + slot,
            .className = WC_COMBOBOXW,
            .caption = L"",
            .style = kSlotBoxStyle,
            .box = In(kFrame1Box, 360, kSlotBoxTops[slot - 1], 2295, 345),
            .tooltip = kSlotTip,
            .unthemed = true,
            .font = kSlotText,
            .dropped = kDroppedItems * kListItem};
}
constexpr wingui::ControlSpec SlotLabel(int slot) {
    return {.id = kLabel + slot,
            .className = WC_STATICW,
            .caption = kLabelCaptions[slot - 1],
            .style = kLabelStyle | (slot == 1 ? WS_GROUP : 0),
            .box = In(kFrame1Box, 120, kLabelTops[slot - 1], 120, 195)};
}

// In tab order; the frames come last so that they lie beneath the controls drawn on them.
constexpr std::array<wingui::ControlSpec, 31> kDesign = {{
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
    {.id = kOptMenu + 0,
     .className = WC_BUTTONW,
     .caption = L"&Multiple Menus",
     .style = kSibling | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON,
     .box = In(kFrame2Box, 120, 240, 1455, 255),
     .tooltip =
         L"Use all the voice commands through multiple menus (only works if server has this mod)",
     .unthemed = true},
    {.id = kOptMenu + 1,
     .className = WC_BUTTONW,
     .caption = L"&Single Menu",
     .style = kSibling | WS_TABSTOP | BS_AUTORADIOBUTTON,
     .box = In(kFrame2Box, 120, 480, 1215, 255),
     .tooltip = L"Use 10 voice commands from a single menu (always works)",
     .unthemed = true},
    {.id = kOptVoice + 0,
     .className = WC_BUTTONW,
     .caption = L"&Zarn Voices",
     .style = kSibling | WS_TABSTOP | WS_GROUP | WS_DISABLED | BS_AUTORADIOBUTTON,
     .box = {3120, 1920, 1095, 255},
     .tooltip = L"Use the Zarn voice commands  (only works if other players have this mod)",
     .unthemed = true},
    {.id = kOptVoice + 1,
     .className = WC_BUTTONW,
     .caption = L"&Standard &Voices",
     .style = kSibling | WS_TABSTOP | WS_DISABLED | BS_AUTORADIOBUTTON,
     .box = {3120, 2160, 1575, 255},
     .tooltip = L"Use the standard voices only (always works)",
     .unthemed = true},
    {.id = kChkTransparent,
     .className = WC_BUTTONW,
     .caption = L"&Transparent",
     .style = kSibling | WS_TABSTOP | WS_GROUP | WS_DISABLED | BS_AUTOCHECKBOX,
     .box = In(kFrame2Box, 120, 1440, 1215, 255),
     .tooltip = L"Make the radio menu transparent",
     .unthemed = true},
    {.id = kOk,
     .className = WC_BUTTONW,
     .caption = L"OK",
     .style = kFaceStyle | WS_GROUP,
     .box = {3000, 3120, 1815, 495},
     .font = kButtonText},
    {.id = kHelp,
     .className = WC_BUTTONW,
     .caption = L"&Help",
     .style = kFaceStyle,
     .box = {3000, 3780, 1815, 495},
     .font = kButtonText},
    {.id = kExit,
     .className = WC_BUTTONW,
     .caption = L"E&xit",
     .style = kFaceStyle,
     .box = {3000, 4440, 1815, 495},
     .font = kButtonText},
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
    {.id = kImage2,
     .className = WC_STATICW,
     .caption = nullptr,
     .style = kSibling | SS_BITMAP | SS_CENTERIMAGE,
     .box = kImage2Box},
    {.id = kFrame2,
     .className = WC_BUTTONW,
     .caption = L"Menu Options",
     .style = kSibling | BS_GROUPBOX,
     .box = kFrame2Box,
     .unthemed = true},
    {.id = kFrame1,
     .className = WC_BUTTONW,
     .caption = L"Voice Commands",
     .style = kSibling | BS_GROUPBOX,
     .box = kFrame1Box,
     .unthemed = true},
}};

}  // namespace corvane::gui::form1
