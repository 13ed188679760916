#include "windows/paint.h"

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "wingui/gdi.h"
#include "wingui/push_buttons.h"

namespace corvane::gui {
namespace {

// A colour that is only painted takes the DC's own brush, so no brush is made for it.
HBRUSH Solid(HDC dc, COLORREF colour) {
    SetDCBrushColor(dc, colour);
    return static_cast<HBRUSH>(GetStockObject(DC_BRUSH));
}

}  // namespace

LRESULT ColourControl(HDC dc, COLORREF text, COLORREF back, HBRUSH backBrush, bool transparent) {
    SetTextColor(dc, text);
    SetBkColor(dc, back);
    SetBkMode(dc, transparent ? TRANSPARENT : OPAQUE);
    return reinterpret_cast<LRESULT>(backBrush);
}

void DrawFaceButton(const DRAWITEMSTRUCT& item, HFONT font) noexcept {
    HDC dc = item.hDC;
    RECT face = item.rcItem;
    const bool pressed = item.itemState & ODS_SELECTED;
    if (wingui::HoldsDefaultRole(item.hwndItem)) {
        // The default border, in the captions' light grey: black would vanish into the window.
        FrameRect(dc, &face, Solid(dc, kLightGrey));
        InflateRect(&face, -1, -1);
    }
    FillRect(dc, &face, Solid(dc, kGrey));
    DrawEdge(dc, &face, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_ADJUST);

    wchar_t caption[64] = {};
    GetWindowTextW(item.hwndItem, caption, 64);
    RECT text = face;
    if (pressed) OffsetRect(&text, 1, 1);
    wingui::ScopedSelect selected(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, item.itemState & ODS_DISABLED ? RGB(192, 192, 192) : kBlack);
    UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    if (item.itemState & ODS_NOACCEL) format |= DT_HIDEPREFIX;
    DrawTextW(dc, caption, -1, &text, format);
    if (item.itemState & ODS_FOCUS) {
        RECT focus = item.rcItem;
        InflateRect(&focus, -4, -4);
        DrawFocusRect(dc, &focus);
    }
}

void DrawSlotItem(const DRAWITEMSTRUCT& item, HFONT font) {
    HDC dc = item.hDC;
    RECT area = item.rcItem;
    const bool inList = !(item.itemState & ODS_COMBOBOXEDIT);
    const bool highlighted = inList && (item.itemState & ODS_SELECTED);
    FillRect(dc, &area, Solid(dc, highlighted ? kLightGrey : kDarkRed));
    const COLORREF text = highlighted                     ? kDarkRed
                          : item.itemState & ODS_DISABLED ? kGrey
                                                          : kLightGrey;
    if (item.itemID != static_cast<UINT>(-1)) {
        const auto length = SendMessageW(item.hwndItem, CB_GETLBTEXTLEN, item.itemID, 0);
        std::wstring entry(static_cast<std::size_t>(length > 0 ? length : 0) + 1, L'\0');
        SendMessageW(item.hwndItem, CB_GETLBTEXT, item.itemID,
                     reinterpret_cast<LPARAM>(entry.data()));
        wingui::ScopedSelect selected(dc, font);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, text);
        RECT inset = area;
        inset.left += 2;
        DrawTextW(dc, entry.c_str(), -1, &inset,
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    if ((item.itemState & ODS_FOCUS) && !inList) DrawFocusRect(dc, &area);
}

namespace {

void PaintFrame(HWND frame, HDC dc) noexcept {
    RECT box;
    GetClientRect(frame, &box);
    auto font = reinterpret_cast<HFONT>(SendMessageW(frame, WM_GETFONT, 0, 0));
    wingui::ScopedSelect selected(dc, font);
    TEXTMETRICW metrics;
    GetTextMetricsW(dc, &metrics);
    auto brush = reinterpret_cast<HBRUSH>(SendMessageW(GetParent(frame), WM_CTLCOLORSTATIC,
                                                       reinterpret_cast<WPARAM>(dc),
                                                       reinterpret_cast<LPARAM>(frame)));
    // The whole inside, not only the edge: the parent clips its children, so a gap nobody
    // paints would show whatever was on the screen before.
    if (brush) FillRect(dc, &box, brush);
    RECT edge = box;
    edge.top += metrics.tmHeight / 2;
    DrawEdge(dc, &edge, EDGE_ETCHED, BF_RECT);
    wchar_t caption[64] = {};
    const int length = GetWindowTextW(frame, caption, 64);
    if (length > 0) {
        RECT text{metrics.tmAveCharWidth, 0, box.right, metrics.tmHeight};
        DrawTextW(dc, caption, length, &text, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
        InflateRect(&text, metrics.tmAveCharWidth / 2, 0);
        if (brush) FillRect(dc, &text, brush);
        DrawTextW(dc, caption, length, &text, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
}

LRESULT CALLBACK FrameProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                           DWORD_PTR) {
    switch (message) {
        case WM_PAINT:
            PaintFrame(frame, wingui::PaintDC(frame).get());
            return 0;
        case WM_PRINTCLIENT:
            PaintFrame(frame, reinterpret_cast<HDC>(wParam));
            return 0;
        case WM_ERASEBKGND:  // painted whole in WM_PAINT, without a flash of the erase
            return TRUE;
        case WM_NCDESTROY:
            RemoveWindowSubclass(frame, FrameProc, 0);
            break;
    }
    return DefSubclassProc(frame, message, wParam, lParam);
}

}  // namespace

void PaintFramesOurselves(HWND groupBox) { SetWindowSubclass(groupBox, FrameProc, 0, 0); }

}  // namespace corvane::gui
