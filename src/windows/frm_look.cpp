#include "windows/frm_look.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>

#include "menufile/menu_writer.h"
#include "platform/error.h"
#include "platform/wide_text_win.h"
#include "windows/game_view.h"
#include "windows/look_view.h"
#include "windows/paint.h"
#include "windows/resource.h"
#include "wingui/controls.h"
#include "wingui/dpi.h"
#include "wingui/fonts.h"

namespace corvane::gui {
namespace {
using namespace look;

constexpr wchar_t kClassName[] = L"Corvane.frmLook";
constexpr DWORD kStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX | WS_CLIPCHILDREN;

// In twips: the shown part at the game's size is one pixel a game unit at 96 DPI.
constexpr int kShownTwipsWidth = static_cast<int>(kShownWidth) * wingui::kTwipsPerPixel;
constexpr int kShownTwipsHeight = static_cast<int>(kShownHeight) * wingui::kTwipsPerPixel;
constexpr int kStatusHeight = 300, kStatusMargin = 90;
constexpr int kModsMargin = 300, kModsHeight = 1020;  // room for four lines

RECT WorkAreaOf(HWND window) {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info)) {
        return info.rcWork;
    }
    return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

SIZE SizeOf(const RECT& r) { return {r.right - r.left, r.bottom - r.top}; }

}  // namespace

POINT look::PlaceBeside(const RECT& owner, SIZE size, const RECT& work) {
    LONG x = owner.right;
    if (x + size.cx > work.right) x = owner.left - size.cx;
    if (x < work.left) x = std::max(work.left, work.right - size.cx);
    const LONG y = std::max(work.top, std::min(owner.top, work.bottom - size.cy));
    return {x, y};
}

FrmLook::FrmLook(Program& program, HWND owner, const MenuSelection& selection)
    : program_(program), owner_(owner) {
    Register(kClassName, LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_MAIN)));
    dpi_ = program_.dpi().window(owner);
    Create(
        kClassName, kCaption, kStyle, 0,
        wingui::FrameForClient(kOpeningScale * kShownTwipsWidth,
                               kOpeningScale * kShownTwipsHeight + kStatusHeight, kStyle, 0, dpi_),
        owner);
    SelectionChanged(selection);
    ShowWindow(hwnd(), SW_SHOWNOACTIVATE);
}

FrmLook::~FrmLook() = default;

SIZE FrmLook::OpeningClient(UINT dpi) const {
    return {wingui::Px(kOpeningScale * kShownTwipsWidth, dpi),
            wingui::Px(kOpeningScale * kShownTwipsHeight + kStatusHeight, dpi)};
}

int FrmLook::StatusHeight() const { return wingui::Px(kStatusHeight, dpi_); }

void FrmLook::BringForward() {
    SetWindowPos(hwnd(), HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void FrmLook::SelectionChanged(const MenuSelection& selection) {
    std::optional<std::string> file;
    if (selection.mode == MenuMode::Single) file = FormatMenuFile(selection);
    if (told_ && file == menuFile_) return;
    told_ = true;
    menuFile_ = std::move(file);
    ShowWindow(GetDlgItem(hwnd(), kModsMenus), menuFile_ ? SW_HIDE : SW_SHOWNA);
    Repaint();
}

void FrmLook::SetStatus(std::string_view text) {
    SetWindowTextW(GetDlgItem(hwnd(), kStatus), platform::Widen(text).c_str());
}

LRESULT FrmLook::HandleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            OnCreate();
            return 0;
        case WM_ERASEBKGND:  // every pixel comes from ours: erasing first would only flicker
            return 1;
        case WM_PAINT:
            OnPaint();
            return 0;
        case WM_PRINTCLIENT:
            pixels_.PaintTo(reinterpret_cast<HDC>(wParam), 0, 0);
            return 0;
        case WM_SIZE:
            LayOut();
            Repaint();
            return 0;
        case kPicturesReady:
            Repaint();
            return 0;
        case WM_GETMINMAXINFO: {
            // Never smaller than the game draws the shown part.
            const UINT dpi = program_.dpi().window(hwnd);
            const RECT least = wingui::FrameForClient(
                kShownTwipsWidth, kShownTwipsHeight + kStatusHeight, kStyle, 0, dpi);
            auto& info = *reinterpret_cast<MINMAXINFO*>(lParam);
            info.ptMinTrackSize = {least.right - least.left, least.bottom - least.top};
            return 0;
        }
        case WM_DPICHANGED: {
            dpi_ = HIWORD(wParam);
            MakeFont();
            const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
            SetWindowPos(hwnd, nullptr, suggested.left, suggested.top,
                         suggested.right - suggested.left, suggested.bottom - suggested.top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            LayOut();
            Repaint();
            return 0;
        }
        case WM_COMMAND:
            if (LOWORD(wParam) == IDCANCEL) DestroyWindow(hwnd);  // Esc
            return 0;
        case WM_CTLCOLORSTATIC:
            return OnColour(reinterpret_cast<HDC>(wParam));
        case WM_NCDESTROY:
            if (LookSource* source = program_.look()) source->Listen({});
            program_.WindowUnloaded(hwnd);
            return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void FrmLook::OnCreate() {
    program_.WindowLoaded(hwnd());
    // Made at the owner's DPI, it may have opened on a monitor with another; and the work area
    // may be smaller than the opening size.
    dpi_ = program_.dpi().window(hwnd());
    const SIZE client = OpeningClient(dpi_);
    wingui::FitClientArea(hwnd(), client.cx, client.cy);
    RECT frame, ownerFrame{};
    GetWindowRect(hwnd(), &frame);
    GetWindowRect(owner_, &ownerFrame);
    const RECT work = WorkAreaOf(owner_);
    const SIZE size{std::min(SizeOf(frame).cx, SizeOf(work).cx),
                    std::min(SizeOf(frame).cy, SizeOf(work).cy)};
    const POINT at = PlaceBeside(ownerFrame, size, work);
    SetWindowPos(hwnd(), nullptr, at.x, at.y, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    MakeFont();
    for (const auto& [id, style, text] :
         {std::tuple{kStatus, DWORD{SS_LEFTNOWORDWRAP | SS_CENTERIMAGE | SS_ENDELLIPSIS}, L""},
          std::tuple{kModsMenus, DWORD{SS_CENTER}, kModsMenusText}}) {
        HWND control = CreateWindowExW(
            0, WC_STATICW, text, WS_CHILD | WS_VISIBLE | SS_NOPREFIX | style, 0, 0, 0, 0, hwnd(),
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
        if (!control) throw platform::Error("Could not create the in-game look.");
    }
    LayOut();
    if (LookSource* source = program_.look()) {
        HWND window = hwnd();
        source->Listen([window] { PostMessageW(window, kPicturesReady, 0, 0); });
    }
}

void FrmLook::MakeFont() {
    font_ = wingui::OwnedFont(
        wingui::MakeFont(wingui::DialogFace(), wingui::kDialogPoints20, FW_NORMAL, dpi_));
}

void FrmLook::LayOut() {
    RECT r;
    GetClientRect(hwnd(), &r);
    const int width = r.right, height = r.bottom;
    const int status = StatusHeight(), margin = wingui::Px(kStatusMargin, dpi_);
    const int view = std::max(0, height - status);
    HWND statusLine = GetDlgItem(hwnd(), kStatus);
    SetWindowPos(statusLine, nullptr, margin, view, std::max(0, width - 2 * margin), status,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    const int modsMargin = wingui::Px(kModsMargin, dpi_),
              modsHeight = wingui::Px(kModsHeight, dpi_);
    HWND mods = GetDlgItem(hwnd(), kModsMenus);
    SetWindowPos(mods, nullptr, modsMargin, std::max(0, (view - modsHeight) / 2),
                 std::max(0, width - 2 * modsMargin), modsHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    for (HWND control : {statusLine, mods}) {
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), TRUE);
    }
}

// The black of our windows where nothing else is, the game view and the menu over it.
void FrmLook::Render() {
    RECT client;
    GetClientRect(hwnd(), &client);
    if (!pixels_.Resize(client.right, client.bottom) || !pixels_.pixels()) return;
    std::fill_n(pixels_.pixels(), static_cast<std::size_t>(pixels_.width()) * pixels_.height(), 0u);
    if (!menuFile_) {
        SetStatus({});
        return;
    }
    const int view = std::max(0, pixels_.height() - StatusHeight());
    const LookPixels shown{pixels_.pixels(), pixels_.width(), view, ScaleFor(pixels_.width(), view),
                           pixels_.dc()};
    PaintGameView(shown);
    if (LookSource* source = program_.look()) SetStatus(source->Paint(*menuFile_, shown));
}

void FrmLook::Repaint() {
    if (!hwnd()) return;
    Render();
    InvalidateRect(hwnd(), nullptr, FALSE);
}

void FrmLook::OnPaint() {
    const wingui::PaintDC paint(hwnd());
    if (pixels_.pixels()) {
        pixels_.PaintTo(paint.get(), 0, 0);
    } else {  // no pixels could be had: black all the same
        RECT client;
        GetClientRect(hwnd(), &client);
        FillRect(paint.get(), &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    }
}

LRESULT FrmLook::OnColour(HDC dc) const {
    return ColourControl(dc, kLightGrey, kBlack, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)),
                         false);
}

}  // namespace corvane::gui
