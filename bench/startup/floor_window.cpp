// The floor of the main window's design, for the start-up benchmark: the same 31 controls at
// their rectangles, with their fonts, the 64 Zarn texts in every slot box, the tooltips, the
// pictures, the manifest and the themed frame over unthemed controls, in the state a restored
// radio menu leaves them (one entry selected in each box), put on screen the cheapest way: no
// reader, no file, no layout or measuring pass, each control made at its place in its state,
// each box filled once.
#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <string>
#include <vector>

#include "catalogue/voice_catalogue.h"
#include "platform/system_library_win.h"
#include "platform/wide_text_win.h"
#include "windows/form1_design.h"
#include "windows/paint.h"
#include "windows/resource.h"
#include "windows/title_picture.h"
#include "wingui/fonts.h"
#include "wingui/theme.h"

namespace {
using namespace corvane::gui;
using namespace corvane::wingui;
using namespace corvane::gui::form1;
using corvane::kSlotCount;

bool IsSlotBox(int id) { return id > kCombo && id <= kCombo + kSlotCount; }
bool IsSlotLabel(int id) { return id > kLabel && id <= kLabel + kSlotCount; }
bool IsSlotControl(int id) {
    return IsSlotBox(id) || id == kOptVoice + 0 || id == kOptVoice + 1 || id == kChkTransparent;
}

struct Look {
    UINT dpi = 96;
    HFONT fonts[kFontRoles] = {};
    HBRUSH black = CreateSolidBrush(kBlack), darkRed = CreateSolidBrush(kDarkRed);
    HBRUSH grey = CreateSolidBrush(kGrey), lightGrey = CreateSolidBrush(kLightGrey);
    // The closed slot box's field, as answered to WM_MEASUREITEM: a first guess of the border
    // the system adds, corrected by the first box.
    int field = 0;
};
Look look;

LRESULT Colour(HDC dc, HWND control, HWND window) {
    const int id = GetDlgCtrlID(control);
    const bool box = IsSlotBox(id) || !IsChild(window, control);  // a box or its drop-down list
    SetTextColor(dc, IsSlotLabel(id) ? kWhite : kLightGrey);
    SetBkColor(dc, box ? kDarkRed : kBlack);
    SetBkMode(dc, IsSlotLabel(id) ? TRANSPARENT : OPAQUE);
    return reinterpret_cast<LRESULT>(box ? look.darkRed : look.black);
}

void DrawSlotItem(const DRAWITEMSTRUCT& item) {
    const bool highlighted =
        !(item.itemState & ODS_COMBOBOXEDIT) && (item.itemState & ODS_SELECTED);
    FillRect(item.hDC, &item.rcItem, highlighted ? look.lightGrey : look.darkRed);
    if (item.itemID != static_cast<UINT>(-1)) {
        wchar_t text[64] = {};
        SendMessageW(item.hwndItem, CB_GETLBTEXT, item.itemID, reinterpret_cast<LPARAM>(text));
        HGDIOBJ old = SelectObject(item.hDC, look.fonts[kSlotText]);
        SetBkMode(item.hDC, TRANSPARENT);
        SetTextColor(item.hDC, highlighted ? kDarkRed : kLightGrey);
        RECT inset = item.rcItem;
        inset.left += 2;
        DrawTextW(item.hDC, text, -1, &inset,
                  DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
        SelectObject(item.hDC, old);
    }
    if ((item.itemState & ODS_FOCUS) && (item.itemState & ODS_COMBOBOXEDIT)) {
        DrawFocusRect(item.hDC, &item.rcItem);
    }
}

void DrawButton(const DRAWITEMSTRUCT& item) {
    RECT face = item.rcItem;
    const bool pressed = item.itemState & ODS_SELECTED;
    if (item.CtlID == kOk) {  // the default button while no push button has the focus
        FrameRect(item.hDC, &face, look.lightGrey);
        InflateRect(&face, -1, -1);
    }
    FillRect(item.hDC, &face, look.grey);
    DrawEdge(item.hDC, &face, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_ADJUST);
    wchar_t caption[16] = {};
    GetWindowTextW(item.hwndItem, caption, 16);
    HGDIOBJ old = SelectObject(item.hDC, look.fonts[kButtonText]);
    SetBkMode(item.hDC, TRANSPARENT);
    SetTextColor(item.hDC, kBlack);
    DrawTextW(item.hDC, caption, -1, &face, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SelectObject(item.hDC, old);
    if (item.itemState & ODS_FOCUS) {
        RECT focus = item.rcItem;
        InflateRect(&focus, -4, -4);
        DrawFocusRect(item.hDC, &focus);
    }
}

// Wine's common controls 6 draw a group box's caption in the system's text colour, black on
// black here: the frames paint themselves, as in the window.
void PaintFrame(HWND frame, HDC dc) {
    RECT box;
    GetClientRect(frame, &box);
    HGDIOBJ old = SelectObject(dc, look.fonts[kDialogText]);
    TEXTMETRICW metrics;
    GetTextMetricsW(dc, &metrics);
    FillRect(dc, &box, look.black);
    RECT edge = box;
    edge.top += metrics.tmHeight / 2;
    DrawEdge(dc, &edge, EDGE_ETCHED, BF_RECT);
    wchar_t caption[32] = {};
    const int length = GetWindowTextW(frame, caption, 32);
    RECT text{metrics.tmAveCharWidth, 0, box.right, metrics.tmHeight};
    DrawTextW(dc, caption, length, &text, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    InflateRect(&text, metrics.tmAveCharWidth / 2, 0);
    FillRect(dc, &text, look.black);
    SetTextColor(dc, kLightGrey);
    SetBkMode(dc, TRANSPARENT);
    DrawTextW(dc, caption, length, &text, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
}

LRESULT CALLBACK FrameProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                           DWORD_PTR) {
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        PaintFrame(frame, BeginPaint(frame, &paint));
        EndPaint(frame, &paint);
        return 0;
    }
    if (message == WM_ERASEBKGND) return TRUE;
    return DefSubclassProc(frame, message, wParam, lParam);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORLISTBOX:
            return Colour(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam), window);
        case WM_MEASUREITEM: {
            auto& item = *reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            item.itemHeight = item.itemID == static_cast<UINT>(-1)
                                  ? static_cast<UINT>(look.field)
                                  : static_cast<UINT>(Px(kListItem, look.dpi));
            return TRUE;
        }
        case WM_DRAWITEM: {
            const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            if (item.CtlType == ODT_COMBOBOX) {
                DrawSlotItem(item);
            } else {
                DrawButton(item);
            }
            return TRUE;
        }
        case DM_GETDEFID:
            return MAKELRESULT(kOk, DC_HASDEFID);
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// The design state, changed as restoring a radio menu file changes it: single menu, the slot
// controls enabled.
DWORD RestoredStyle(const ControlSpec& row) {
    DWORD style = WS_CHILD | WS_VISIBLE | row.style;
    if (IsSlotControl(row.id)) style &= ~static_cast<DWORD>(WS_DISABLED);
    return style;
}

// A closed slot box `excess` pixels taller than wanted: make its field that much lower, and
// answer the later boxes' measuring with the corrected field.
void FitSlotBox(HWND box, int want) {
    RECT now;
    GetWindowRect(box, &now);
    const int excess = (now.bottom - now.top) - want;
    if (excess == 0) return;
    look.field -= excess;
    auto field = SendMessageW(box, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0) - excess;
    for (int attempt = 0; attempt < 3; ++attempt) {
        SendMessageW(box, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field);
        GetWindowRect(box, &now);
        const int left = (now.bottom - now.top) - want;
        if (left == 0) break;
        field -= left;
    }
}

HWND AddTooltips(HWND window) {
    return CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                           CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window,
                           nullptr, GetModuleHandleW(nullptr), nullptr);
}

void AddTool(HWND tooltips, HWND window, HWND control, const wchar_t* text) {
    TOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.uFlags = TTF_IDISHWND;
    tool.hwnd = window;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = const_cast<wchar_t*>(text);
    SendMessageW(tooltips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

// Redrawing after every entry makes filling many times slower on Wine, even unshown.
void FillSlotBox(HWND box, const std::vector<std::wstring>& texts, int selected) {
    SendMessageW(box, WM_SETREDRAW, FALSE, 0);
    SendMessageW(box, CB_INITSTORAGE, texts.size(), 32 * texts.size() * sizeof(wchar_t));
    for (const std::wstring& text : texts) {
        SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
    SendMessageW(box, WM_SETREDRAW, TRUE, 0);
}

void CreateControls(HWND window, HWND tooltips) {
    std::vector<std::wstring> texts;
    for (std::int16_t j = 1; j <= corvane::kZarnSize; ++j) {
        texts.push_back(corvane::platform::Widen(corvane::ZarnItemList(j)));
    }
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    for (const ControlSpec& row : kDesign) {
        const RECT r = ToPixels(row.box, look.dpi);
        const int height = r.bottom - r.top;
        HWND control = CreateWindowExW(
            0, row.className, row.caption, RestoredStyle(row), r.left, r.top, r.right - r.left,
            height + Px(row.dropped, look.dpi), window,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(row.id)), instance, nullptr);
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(look.fonts[row.font]), FALSE);
        if (row.tooltip) AddTool(tooltips, window, control, row.tooltip);
        if (IsSlotBox(row.id)) {
            FitSlotBox(control, height);
            FillSlotBox(control, texts, row.id - kCombo - 1);
        }
        if (row.id == kOptMenu + 1 || row.id == kOptVoice + 0 || row.id == kChkTransparent) {
            SendMessageW(control, BM_SETCHECK, BST_CHECKED, 0);
        }
        if (row.id == kFrame1 || row.id == kFrame2) SetWindowSubclass(control, FrameProc, 0, 0);
        if (row.id == kImage2) {
            const RECT box = ToPixels(kImage2Box, look.dpi);
            HBITMAP title = MakeTitlePicture({box.right - box.left, box.bottom - box.top});
            SendMessageW(control, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(title));
        }
    }
}

HWND CreateMainWindow(HINSTANCE instance) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_MAIN));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = L"FloorWindow";
    RegisterClassW(&windowClass);
    RECT frame = FrameForClient(kClientWidth, kClientHeight, kStyle, 0, SystemDpi());
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    return CreateWindowExW(0, L"FloorWindow", L"Corvane", kStyle,
                           (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                           (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height, nullptr,
                           nullptr, instance, nullptr);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    corvane::platform::RestrictDllSearch();
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    ThemeFramesOnly();
    HWND window = CreateMainWindow(instance);
    if (!window) return 1;
    look.dpi = WindowDpi(window);
    look.fonts[kDialogText] = MakeFont(DialogFace(), kDialogPoints20, FW_NORMAL, look.dpi);
    look.fonts[kSlotText] = MakeFont(L"Times New Roman", kSlotFont, FW_NORMAL, look.dpi);
    look.fonts[kButtonText] =
        MakeFont(look.dpi <= 96 ? L"System" : L"Tahoma", kButtonFont, FW_BOLD, look.dpi);
    look.field = Px(SlotBox(1).box.height, look.dpi) - 6;
    HWND tooltips = AddTooltips(window);
    CreateControls(window, tooltips);
    ShowWindow(window, SW_SHOW);
    SetFocus(GetDlgItem(window, kCombo + 1));
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (message.message >= WM_MOUSEFIRST && message.message <= WM_MOUSELAST) {
            SendMessageW(tooltips, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&message));
        }
        if (IsDialogMessageW(window, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
