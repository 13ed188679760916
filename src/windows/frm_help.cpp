#include "windows/frm_help.h"

#include <windows.h>
#include <commctrl.h>

#include <array>

#include "platform/error.h"
#include "windows/paint.h"
#include "windows/resource.h"
#include "wingui/controls.h"
#include "wingui/dpi.h"
#include "wingui/fonts.h"
#include "wingui/gdi.h"
#include "wingui/text_fit.h"

namespace corvane::gui {
namespace {
using namespace help;

constexpr wchar_t kClassName[] = L"Corvane.frmHelp";
// The note on the in-game look, below the designed notes, moves what stood under them down.
constexpr int kLookNoteTop = 1950, kLookNoteHeight = 600, kBelowNotes = 615;
constexpr int kClientWidth = 5175, kClientHeight = 2865 + kBelowNotes;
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
constexpr wingui::TwipsBox kTitleBox{90, 120, 4965, 360};
constexpr wchar_t kAuthorCaption[] = L"Zarn-Tobrek";
constexpr wingui::TwipsBox kAuthorBox{1200, 2160 + kBelowNotes, 1215, 255};

constexpr std::array<wingui::ControlSpec, 10> kDesign = {{
    {.id = kTitle,
     .className = WC_STATICW,
     .caption = kTitleCaption,
     .style = kTitleStyle,
     .box = kTitleBox,
     .font = kTitleText},
    {.id = kVersion,
     .className = WC_STATICW,
     .caption = L"Version: 2.00",
     .style = kText,
     .box = {240, 480, 1005, 225}},
    {.id = kLabel2,
     .className = WC_STATICW,
     .caption = L"Corvane finds the game by itself, or run it from the main SoF2 folder. Usually: "
                L"C:\\Program Files\\Soldier of Fortune II - Double Helix\\",
     .style = kText,
     .box = {90, 960, 4575, 495}},
    {.id = kDescription,
     .className = WC_STATICW,
     .caption = L"The multiple menus will only work if the server has this mod.",
     .style = kText,
     .box = {90, 1462, 4245, 210}},
    {.id = kLabel1,
     .className = WC_STATICW,
     .caption = L"The Zarn voice commands  will only work if other players have this mod.",
     .style = kText,
     .box = {90, 1680, 5055, 255}},
    {.id = kLabel7,
     .className = WC_STATICW,
     .caption = L"Ctrl+L or In-game look in the main window's window menu (Alt+Space) shows the "
                L"radio menu as the game draws it.",
     .style = kText,
     .box = {90, kLookNoteTop, 5055, kLookNoteHeight}},
    {.id = kLabel4,
     .className = WC_STATICW,
     .caption = L"by: ",
     .style = kText,
     .box = {240, 2160 + kBelowNotes, 255, 255}},
    {.id = kLabel5,
     .className = WC_STATICW,
     .caption = kAuthorCaption,
     .style = kOneWord,
     .box = kAuthorBox,
     .font = kAuthorText},
    {.id = kOk,
     .className = WC_BUTTONW,
     .caption = L"OK",
     .style = WS_TABSTOP | WS_GROUP | BS_OWNERDRAW,
     .box = {3240, 2280 + kBelowNotes, 1260, 345}},
    {.id = kLabel6,
     .className = WC_STATICW,
     .caption = L" zarn@corvane.test",
     .style = kOneWord | WS_GROUP,
     .box = {960, 2520 + kBelowNotes, 1695, 255}},
}};

// The lines, as a y in twips; each runs from x -1200 to 5160.
constexpr int kLineTops[] = {0, 840, 2040 + kBelowNotes};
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
HFONT AbaddonFor(const wchar_t* text, const wingui::TwipsBox& box, int points20, UINT format,
                 UINT dpi) {
    const RECT room = wingui::ToPixels(box, dpi);
    return wingui::FittedFont(wingui::InstalledFace(kAbaddon, kAbaddonFallback), points20,
                              FW_NORMAL, dpi, text,
                              {room.right - room.left, room.bottom - room.top}, format);
}

std::unique_ptr<wingui::Look> LookFor(UINT dpi) {
    return std::unique_ptr<wingui::Look>(new wingui::Look(
        dpi,
        {wingui::MakeFont(wingui::DialogFace(), wingui::kDialogPoints20, FW_NORMAL, dpi),
         AbaddonFor(kTitleCaption, kTitleBox, kTitleFont, DT_WORDBREAK | DT_NOPREFIX, dpi),
         AbaddonFor(kAuthorCaption, kAuthorBox, kAuthorFont, DT_NOPREFIX, dpi)},
        {kBlack}));
}

constexpr wingui::WindowDesign kWindow{kClientWidth, kClientHeight, kStyle, kExStyle, kDesign};

}  // namespace

FrmHelp::HiddenOwner::HiddenOwner()
    : hwnd(CreateWindowExW(0, WC_STATICW, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                           GetModuleHandleW(nullptr), nullptr)) {
    if (!hwnd) throw platform::Error("Could not create the help window.");
}

FrmHelp::HiddenOwner::~HiddenOwner() { DestroyWindow(hwnd); }

FrmHelp::FrmHelp(Program& program) : program_(program), designed_(program, kWindow, LookFor) {
    Register(kClassName, LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_HELP)));
    Create(kClassName, L"Help", kStyle, kExStyle, DesignedFrame(program_.dpi().system()),
           owner_.hwnd);
    ShowWindow(hwnd(), SW_SHOW);
    SetFocus(GetDlgItem(hwnd(), kOk));
}

FrmHelp::~FrmHelp() = default;

RECT FrmHelp::DesignedFrame(UINT dpi) {
    RECT frame = wingui::FrameFor(kWindow, dpi);
    OffsetRect(&frame, wingui::Px(kClientLeft, dpi), wingui::Px(kClientTop, dpi));
    return frame;
}

void FrmHelp::BringForward() {
    ShowWindow(hwnd(), SW_SHOW);
    SetForegroundWindow(hwnd());
    SetActiveWindow(hwnd());
}

LRESULT FrmHelp::HandleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            // Enter and Esc arrive as IDOK and IDCANCEL: both mean cmdOK.
            if (HIWORD(wParam) == BN_CLICKED &&
                (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
                DestroyWindow(hwnd);
            }
            return 0;
        case WM_CREATE:
            OnCreate();
            return 0;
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
            DrawFaceButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam),
                           designed_.look().font(kDialogText));
            return TRUE;
    }
    return designed_.Answer(hwnd, message, wParam, lParam);
}

// Made once, in place and in its fonts for the window's own DPI.
void FrmHelp::OnCreate() {
    // Placed and sized at the system's DPI, it may have opened on a monitor with another.
    if (designed_.Load(hwnd())) {
        const UINT dpi = designed_.dpi();
        POINT origin{0, 0};
        RECT window;
        ClientToScreen(hwnd(), &origin);
        GetWindowRect(hwnd(), &window);
        SetWindowPos(hwnd(), nullptr, wingui::Px(kClientLeft, dpi) - (origin.x - window.left),
                     wingui::Px(kClientTop, dpi) - (origin.y - window.top), 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    designed_.CreateControls(kDesign);
}

void FrmHelp::Paint() {
    const wingui::PaintDC paint(hwnd());
    HDC dc = paint.get();
    // The DC's own pen, in the lines' colour: no pen is made for them.
    const wingui::ScopedSelect pen(dc, GetStockObject(DC_PEN));
    SetDCPenColor(dc, kGrey);
    const UINT dpi = designed_.dpi();
    for (int top : kLineTops) {
        MoveToEx(dc, wingui::Px(kLineLeft, dpi), wingui::Px(top, dpi), nullptr);
        LineTo(dc, wingui::Px(kLineRight, dpi), wingui::Px(top, dpi));
    }
}

LRESULT FrmHelp::OnColour(HDC dc, HWND control) const {
    return ColourControl(dc, TextColour(GetDlgCtrlID(control)), kBlack,
                         designed_.look().brush(kBlack), false);
}

}  // namespace corvane::gui
