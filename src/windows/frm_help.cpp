#include "windows/frm_help.h"

#include <windows.h>
#include <commctrl.h>

#include <array>
#include <stdexcept>
#include <utility>

#include "windows/controls.h"
#include "windows/fonts.h"
#include "windows/gdi.h"
#include "windows/paint.h"
#include "windows/resource.h"
#include "windows/text_fit.h"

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

// Which of the window's fonts a control takes.
enum FontRole : int { kDialogText, kTitleText, kAuthorText, kFontRoles };

constexpr wchar_t kTitleCaption[] = L"Corvane and Voice Pack";
constexpr DWORD kTitleStyle = SS_CENTER | SS_NOPREFIX;
constexpr TwipsBox kTitleBox{90, 120, 4965, 360};
constexpr wchar_t kAuthorCaption[] = L"Zarn-Tobrek";
constexpr TwipsBox kAuthorBox{1200, 2160, 1215, 255};

constexpr std::array<ControlSpec, 9> kDesign = {{
    {kTitle, WC_STATICW, kTitleCaption, kTitleStyle, kTitleBox, nullptr, false, kTitleText},
    {kVersion, WC_STATICW, L"Version: 2.00", kText, {240, 480, 1005, 225}},
    {kLabel2,
     WC_STATICW,
     L"Corvane finds the game by itself, or run it from the main SoF2 folder. Usually: "
     L"C:\\Program Files\\Soldier of Fortune II - Double Helix\\",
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
    {kLabel5, WC_STATICW, kAuthorCaption, kOneWord, kAuthorBox, nullptr, false, kAuthorText},
    {kOk, WC_BUTTONW, L"OK", WS_TABSTOP | WS_GROUP | BS_OWNERDRAW, {3240, 2280, 1260, 345}},
    {kLabel6, WC_STATICW, L" zarn@corvane.test", kOneWord | WS_GROUP, {960, 2520, 1695, 255}},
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

// The designed face where it is installed; where another stands in for it, the largest size up
// to the designed one at which the text fits its box.
HFONT AbaddonFor(const wchar_t* text, const TwipsBox& box, int points20, UINT format, UINT dpi) {
    const RECT room = ToPixels(box, dpi);
    return FittedFont(InstalledFace(kAbaddon, kAbaddonFallback), points20, FW_NORMAL, dpi, text,
                      {room.right - room.left, room.bottom - room.top}, format);
}

}  // namespace

struct FrmHelp::Look {
    explicit Look(UINT forDpi)
        : dpi(forDpi),
          fonts{
              MakeFont(DialogFace(), kDialogPoints20, FW_NORMAL, forDpi),
              AbaddonFor(kTitleCaption, kTitleBox, kTitleFont, DT_WORDBREAK | DT_NOPREFIX, forDpi),
              AbaddonFor(kAuthorCaption, kAuthorBox, kAuthorFont, DT_NOPREFIX, forDpi)} {}
    ~Look() {
        for (HFONT font : fonts) {
            if (font) DeleteObject(font);
        }
    }
    Look(const Look&) = delete;
    Look& operator=(const Look&) = delete;

    HFONT dialog() const { return fonts[kDialogText]; }

    UINT dpi;
    std::array<HFONT, kFontRoles> fonts;
    Brush black{kBlack};
};

FrmHelp::HiddenOwner::HiddenOwner()
    : hwnd(CreateWindowExW(0, WC_STATICW, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                           GetModuleHandleW(nullptr), nullptr)) {
    if (!hwnd) throw std::runtime_error("Could not create the help window.");
}

FrmHelp::HiddenOwner::~HiddenOwner() { DestroyWindow(hwnd); }

FrmHelp::FrmHelp(Program& program) : program_(program) {
    Register(kClassName, LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_HELP)));
    Create(kClassName, L"Help", kStyle, kExStyle, DesignedFrame(program_.dpi().system()),
           owner_.hwnd);
    ShowWindow(hwnd(), SW_SHOW);
    SetFocus(GetDlgItem(hwnd(), kOk));
}

FrmHelp::~FrmHelp() = default;

RECT FrmHelp::DesignedFrame(UINT dpi) {
    RECT frame = FrameForClient(kClientWidth, kClientHeight, kStyle, kExStyle, dpi);
    OffsetRect(&frame, Px(kClientLeft, dpi), Px(kClientTop, dpi));
    return frame;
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
            OnCreate();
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
            DrawFaceButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), look_->dialog());
            return TRUE;
        case kGetDpiScaledSize:
            return AnswerDpiScaledSize(*reinterpret_cast<SIZE*>(lParam), kClientWidth,
                                       kClientHeight, kStyle, kExStyle, static_cast<UINT>(wParam));
        case WM_DPICHANGED:
            OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WM_NCDESTROY:
            program_.WindowUnloaded(hwnd);
            return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Made once, in place and in its fonts for the window's own DPI.
void FrmHelp::OnCreate() {
    look_ = std::make_unique<Look>(program_.dpi().window(hwnd()));
    // Placed and sized at the system's DPI, it may have opened on a monitor with another.
    if (FitClientArea(hwnd(), Px(kClientWidth, look_->dpi), Px(kClientHeight, look_->dpi))) {
        POINT origin{0, 0};
        RECT window;
        ClientToScreen(hwnd(), &origin);
        GetWindowRect(hwnd(), &window);
        SetWindowPos(hwnd(), nullptr, Px(kClientLeft, look_->dpi) - (origin.x - window.left),
                     Px(kClientTop, look_->dpi) - (origin.y - window.top), 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    CreateControls(hwnd(), kDesign, look_->dpi, look_->fonts, nullptr);
}

void FrmHelp::OnDpiChanged(UINT dpi, const RECT& suggested) {
    auto previous = std::exchange(
        look_, std::make_unique<Look>(dpi));  // kept until the controls have the new fonts
    MoveToSuggested(hwnd(), suggested, Px(kClientWidth, dpi), Px(kClientHeight, dpi));
    LayOutControls(hwnd(), kDesign, dpi, look_->fonts);
    InvalidateRect(hwnd(), nullptr, TRUE);
}

void FrmHelp::Paint() {
    const PaintDC paint(hwnd());
    HDC dc = paint.get();
    // The DC's own pen, in the lines' colour: no pen is made for them.
    const ScopedSelect pen(dc, GetStockObject(DC_PEN));
    SetDCPenColor(dc, kGrey);
    for (int top : kLineTops) {
        const int y = Px(top, look_->dpi);
        MoveToEx(dc, Px(kLineLeft, look_->dpi), y, nullptr);
        LineTo(dc, Px(kLineRight, look_->dpi), y);
    }
}

LRESULT FrmHelp::OnColour(HDC dc, HWND control) const {
    return ColourControl(dc, TextColour(GetDlgCtrlID(control)), kBlack, look_->black.get(), false);
}

}  // namespace corvane::gui
