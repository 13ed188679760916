#include "windows/frm_help.h"

// clang-format off
#include <windows.h>  // before commctrl.h
#include <commctrl.h>
// clang-format on

#include <array>
#include <utility>

#include "windows/controls.h"
#include "windows/paint.h"
#include "windows/resource.h"

namespace corvane::gui {
namespace {
using namespace help;

constexpr wchar_t kClassName[] = L"Corvane.frmHelp";
constexpr int kClientWidth = 5175, kClientHeight = 2865;
constexpr int kClientLeft = 2340, kClientTop = 1935;  // on the screen
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME;
constexpr DWORD kText = SS_LEFT | SS_NOPREFIX;
// No space to wrap at: cut at the right rather than broken at the hyphen onto a hidden line.
constexpr DWORD kOneWord = SS_LEFTNOWORDWRAP | SS_NOPREFIX;

constexpr std::array<ControlSpec, 9> kDesign = {{
    {kTitle, WC_STATICW, L"Corvane and Voice Pack", SS_CENTER | SS_NOPREFIX, {90, 120, 4965, 360}},
    {kVersion, WC_STATICW, L"Version: 2.00", kText, {240, 480, 1005, 225}},
    {kLabel2,
     WC_STATICW,
     L"This program must be run from the main SoF2 folder. Usually: C:\\Program Files\\Soldier "
     L"of Fortune II - Double Helix\\",
     kText,
     {90, 960, 4575, 495}},
    {kDescription,
     WC_STATICW,
     L"The multiple menus will only work if the server has this mod.",
     kText,
     {90, 1462, 4245, 210}},
    {kLabel1,
     WC_STATICW,
     L"The Zarn voice commands  will only work if other players have this mod.",
     kText,
     {90, 1680, 5055, 255}},
    {kLabel4, WC_STATICW, L"by: ", kText, {240, 2160, 255, 255}},
    {kLabel5, WC_STATICW, L"Zarn-Tobrek", kOneWord, {1200, 2160, 1215, 255}},
    {kOk, WC_BUTTONW, L"OK", WS_TABSTOP | WS_GROUP | BS_OWNERDRAW, {3240, 2280, 1260, 345}},
    {kLabel6,
     WC_STATICW,
     L" zarn@corvane.test",
     kOneWord | WS_GROUP,
     {960, 2520, 1695, 255}},
}};

// The lines, as a y in twips; each runs from x -1200 to 5160.
constexpr int kLineTops[] = {0, 840, 2040};
constexpr int kLineLeft = -1200, kLineRight = 5160;

constexpr int kTitleFont = 360;   // 18 pt
constexpr int kAuthorFont = 285;  // 14.25 pt
constexpr wchar_t kAbaddon[] = L"Abaddon\u2122";
constexpr wchar_t kAbaddonFallback[] = L"Times New Roman";

COLORREF TextColour(int id) {
    switch (id) {
        case kTitle:
        case kLabel5:
            return kTitleRed;
        case kLabel6:
            return kBlue;
        default:
            return kWhite;
    }
}

}  // namespace

struct FrmHelp::Look {
    explicit Look(UINT forDpi)
        : dpi(forDpi),
          dialog(MakeFont(DialogFace(), kDialogPoints20, FW_NORMAL, forDpi)),
          title(MakeFont(InstalledFace(kAbaddon, kAbaddonFallback), kTitleFont, FW_NORMAL, forDpi)),
          author(MakeFont(InstalledFace(kAbaddon, kAbaddonFallback), kAuthorFont, FW_NORMAL,
                          forDpi)) {}
    ~Look() {
        DeleteObject(dialog);
        DeleteObject(title);
        DeleteObject(author);
    }
    Look(const Look&) = delete;
    Look& operator=(const Look&) = delete;

    UINT dpi;
    HFONT dialog, title, author;
    Brush black{kBlack};
};

FrmHelp::FrmHelp(Program& program) : program_(program) {
    Register(kClassName, LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_HELP)));
    hiddenOwner_ = CreateWindowExW(0, WC_STATICW, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                   GetModuleHandleW(nullptr), nullptr);
    const UINT dpi = SystemDpi();
    RECT frame = FrameForClient(kClientWidth, kClientHeight, kStyle, kExStyle, dpi);
    OffsetRect(&frame, Px(kClientLeft, dpi), Px(kClientTop, dpi));
    Create(kClassName, L"Help", kStyle, kExStyle, frame, hiddenOwner_);
    ShowWindow(hwnd(), SW_SHOW);
    SetFocus(GetDlgItem(hwnd(), kOk));
}

FrmHelp::~FrmHelp() {
    if (hiddenOwner_) DestroyWindow(hiddenOwner_);
}

void FrmHelp::BringForward() {
    ShowWindow(hwnd(), SW_SHOW);
    SetForegroundWindow(hwnd());
    SetActiveWindow(hwnd());
}

LRESULT FrmHelp::HandleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            program_.WindowLoaded(hwnd);
            look_ = std::make_unique<Look>(WindowDpi(hwnd));
            CreateControls(hwnd, kDesign, nullptr);
            LayOut(look_->dpi);
            return 0;
        case WM_COMMAND:
            // Enter and Esc arrive as IDOK and IDCANCEL: both mean cmdOK.
            if (HIWORD(wParam) == BN_CLICKED &&
                (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
                DestroyWindow(hwnd);
            }
            return 0;
        case DM_GETDEFID:
            return MAKELRESULT(kOk, DC_HASDEFID);
        case WM_ACTIVATE:
            if (LOWORD(wParam) != WA_INACTIVE) SetFocus(GetDlgItem(hwnd, kOk));
            return 0;
        case WM_PAINT:
            Paint();
            return 0;
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
            return OnColour(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
        case WM_DRAWITEM:
            DrawFaceButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), look_->dialog);
            return TRUE;
        case WM_DPICHANGED:
            OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WM_NCDESTROY:
            program_.WindowUnloaded(hwnd);
            return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void FrmHelp::LayOut(UINT dpi) {
    LayOutControls(hwnd(), kDesign, dpi, look_->dialog);
    SendMessageW(GetDlgItem(hwnd(), kTitle), WM_SETFONT, reinterpret_cast<WPARAM>(look_->title),
                 FALSE);
    SendMessageW(GetDlgItem(hwnd(), kLabel5), WM_SETFONT, reinterpret_cast<WPARAM>(look_->author),
                 FALSE);
    InvalidateRect(hwnd(), nullptr, TRUE);
}

void FrmHelp::OnDpiChanged(UINT dpi, const RECT& suggested) {
    auto previous = std::exchange(
        look_, std::make_unique<Look>(dpi));  // kept until the controls have the new fonts
    MoveToSuggested(hwnd(), suggested);
    LayOut(dpi);
}

void FrmHelp::Paint() {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd(), &paint);
    HPEN pen = CreatePen(PS_SOLID, 1, kGrey);
    HGDIOBJ old = SelectObject(dc, pen);
    for (int top : kLineTops) {
        const int y = Px(top, look_->dpi);
        MoveToEx(dc, Px(kLineLeft, look_->dpi), y, nullptr);
        LineTo(dc, Px(kLineRight, look_->dpi), y);
    }
    SelectObject(dc, old);
    DeleteObject(pen);
    EndPaint(hwnd(), &paint);
}

LRESULT FrmHelp::OnColour(HDC dc, HWND control) const {
    return ColourControl(dc, TextColour(GetDlgCtrlID(control)), kBlack, look_->black.get(), false);
}

}  // namespace corvane::gui
