#include "windows/form1.h"

#include <windows.h>
#include <commctrl.h>

#include <array>
#include <span>
#include <utility>
#include <vector>

#include "gamefolder/apply_command.h"
#include "menufile/menu_writer.h"
#include "platform/wide_text_win.h"
#include "windows/controls.h"
#include "windows/fonts.h"
#include "windows/form1_design.h"
#include "windows/paint.h"
#include "windows/resource.h"
#include "windows/title_picture.h"

namespace corvane::gui {
namespace {
using namespace form1;

constexpr wchar_t kClassName[] = L"Corvane.Form1";
constexpr UINT_PTR kVoicesTimer = 1;
// The voice of the latest pick is ready to be taken and played.
constexpr UINT kVoiceReady = WM_APP + 1;
// Long after the first paint, and long before a user's first pick.
constexpr UINT kVoicesDelay = 250;  // milliseconds

// optVoice(1) and LoadCommands(1) mean the Standard set, 0 the Zarn set.
VoiceSet SetOf(std::int16_t useStandard) {
    return useStandard ? VoiceSet::Standard : VoiceSet::Zarn;
}

// "System" is a raster font drawn for 96 DPI; above that a TrueType face every Windows and Wine
// has keeps the captions in proportion with the buttons.
const wchar_t* ButtonFace(UINT dpi) { return dpi <= 96 ? L"System" : L"Tahoma"; }

HBITMAP TitlePicture(UINT dpi) {
    const RECT box = ToPixels(kImage2Box, dpi);
    return MakeTitlePicture({box.right - box.left, box.bottom - box.top});
}

// A picture box without a picture paints nothing, not even its background: without the picture
// (a system without the cabinet reader) the box is hidden and the window paints its place.
void ShowTitlePicture(HWND box, HBITMAP picture) {
    SendMessageW(box, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture));
    ShowWindow(box, picture ? SW_SHOWNA : SW_HIDE);
}

}  // namespace

struct Form1::Look {
    explicit Look(UINT forDpi)
        : dpi(forDpi),
          fonts{MakeFont(DialogFace(), kDialogPoints20, FW_NORMAL, forDpi),
                MakeFont(L"Times New Roman", kSlotFont, FW_NORMAL, forDpi),
                MakeFont(ButtonFace(forDpi), kButtonFont, FW_BOLD, forDpi)},
          title(TitlePicture(forDpi)) {}
    ~Look() {
        for (HFONT font : fonts) {
            if (font) DeleteObject(font);
        }
        if (title) DeleteObject(title);
    }
    Look(const Look&) = delete;
    Look& operator=(const Look&) = delete;

    HFONT slot() const { return fonts[kSlotText]; }
    HFONT button() const { return fonts[kButtonText]; }

    UINT dpi;
    std::array<HFONT, kFontRoles> fonts;
    HBITMAP title;
    Brush black{kBlack}, darkRed{kDarkRed};
};

Form1::Form1(Program& program) : program_(program) {
    Register(kClassName, LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_MAIN)));
    restoring_ = program_.services().FileExists(kRadioMenuPath);
    Create(
        kClassName, program_.caption().c_str(), kStyle, 0,
        CentredFrame(program_.dpi().system(), MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY)),
        nullptr);
    Guarded([this] {
        Load();
        ShowWindow(hwnd(), SW_SHOW);
        SetFocus(GetNextDlgTabItem(hwnd(), nullptr, FALSE));
        // The voices are looked for once the window is drawn and waits for the user; without the
        // timer, the first pick looks for them.
        if (program_.voices()) SetTimer(hwnd(), kVoicesTimer, kVoicesDelay, nullptr);
    });
}

Form1::~Form1() = default;

RECT Form1::CentredFrame(UINT dpi, HMONITOR monitor) {
    RECT frame = FrameForClient(kClientWidth, kClientHeight, kStyle, 0, dpi);
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (monitor && GetMonitorInfoW(monitor, &info)) screen = info.rcMonitor;
    OffsetRect(
        &frame,
        screen.left + ((screen.right - screen.left) - (frame.right - frame.left)) / 2 - frame.left,
        screen.top + ((screen.bottom - screen.top) - (frame.bottom - frame.top)) / 2 - frame.top);
    return frame;
}

LRESULT Form1::HandleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            program_.WindowLoaded(hwnd);
            OnCreate();
            return 0;
        case WM_COMMAND:
            OnCommand(LOWORD(wParam), HIWORD(wParam));
            return 0;
        case WM_TIMER:
            if (wParam != kVoicesTimer) break;
            KillTimer(hwnd, kVoicesTimer);
            if (program_.voices()) program_.voices()->Prepare();
            return 0;
        case kVoiceReady:
            OnVoiceReady();
            return 0;
        case DM_GETDEFID:
            return MAKELRESULT(kOk, DC_HASDEFID);
        case WM_NEXTDLGCTL:
            SetFocus(lParam ? reinterpret_cast<HWND>(wParam)
                            : GetNextDlgTabItem(hwnd, GetFocus(), wParam != 0));
            return 0;
        case WM_ACTIVATE:
            if (LOWORD(wParam) == WA_INACTIVE) {
                lastFocus_ = GetFocus();
            } else if (lastFocus_ && IsChild(hwnd, lastFocus_)) {
                SetFocus(lastFocus_);
            }
            return 0;
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORLISTBOX:
            return OnColour(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
        case WM_MEASUREITEM:
            OnMeasureItem(*reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
            return TRUE;
        case WM_DRAWITEM:
            OnDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        case kGetDpiScaledSize:
            return AnswerDpiScaledSize(*reinterpret_cast<SIZE*>(lParam), kClientWidth,
                                       kClientHeight, kStyle, 0, static_cast<UINT>(wParam));
        case WM_DPICHANGED:
            OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WM_NCDESTROY:
            if (program_.voices()) program_.voices()->Listen({});
            program_.WindowUnloaded(hwnd);
            return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Everything is made once, at its place and in its font for the window's own DPI, and in the
// state the load handler will ask for, so that loading changes as little as it can.
void Form1::OnCreate() {
    look_ = std::make_unique<Look>(program_.dpi().window(hwnd()));
    // The frame was sized at the system's DPI; the monitor it opened on may have another.
    if (FitClientArea(hwnd(), Px(kClientWidth, look_->dpi), Px(kClientHeight, look_->dpi))) {
        const RECT frame =
            CentredFrame(look_->dpi, MonitorFromWindow(hwnd(), MONITOR_DEFAULTTOPRIMARY));
        SetWindowPos(hwnd(), nullptr, frame.left, frame.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (VoiceSource* voices = program_.voices()) {
        voices->Listen([window = hwnd()] { PostMessageW(window, kVoiceReady, 0, 0); });
    }
    tooltips_ = CreateTooltips(hwnd());
    // The first slot box shows how much border the system puts round a field; the others are
    // made with the field that fills their designed height.
    boxes_.Attach(hwnd());
    const std::span<const ControlSpec> design(kDesign);
    CreateControls(hwnd(), design.first(1), look_->dpi, look_->fonts, tooltips_);
    boxes_.FitField(1, look_->dpi);
    CreateControls(hwnd(), design.subspan(1), look_->dpi, look_->fonts, tooltips_);
    for (int slot = 2; slot <= kSlotCount; ++slot) boxes_.FitField(slot, look_->dpi);
    for (int id : {kFrame1, kFrame2}) PaintFramesOurselves(Item(id));
    ShowTitlePicture(Item(kImage2), look_->title);
    SendMessageW(Item(kOptMenu + (restoring_ ? 1 : 0)), BM_SETCHECK, BST_CHECKED, 0);
    SendMessageW(Item(kOptVoice + 0), BM_SETCHECK, BST_CHECKED, 0);
    SendMessageW(Item(kChkTransparent), BM_SETCHECK, BST_CHECKED, 0);
    if (restoring_) EnableItems(1);
}

void Form1::OnMeasureItem(MEASUREITEMSTRUCT& item) const {
    item.itemHeight = boxes_.ItemHeight(item.itemID == static_cast<UINT>(-1), look_->dpi);
}

void Form1::OnDpiChanged(UINT dpi, const RECT& suggested) {
    auto previous = std::exchange(
        look_, std::make_unique<Look>(dpi));  // kept until the controls have the new fonts
    MoveToSuggested(hwnd(), suggested, Px(kClientWidth, dpi), Px(kClientHeight, dpi));
    LayOutControls(hwnd(), kDesign, dpi, look_->fonts);
    ShowTitlePicture(Item(kImage2), look_->title);
    boxes_.LayOut(dpi);
    InvalidateRect(hwnd(), nullptr, TRUE);
}

void Form1::Load() {
    if (restoring_) {
        SelectMenuOption(1);
        EnableItems(1);
        LoadFromFile(program_.services(), kRadioMenuPath, *this);
    } else if (!LoadFromPutAside(program_.services(), kPutAsideMenuPath, *this)) {
        LoadCommands(0);
    }
    boxes_.Fill();
}

void Form1::OnCommand(int id, int code) {
    if (SlotBoxes::Holds(id)) OnSlotNotification(id - kCombo, code);
    if (code != BN_CLICKED) return;
    if (id == kOptMenu + 0 || id == kOptMenu + 1)
        OnMenuClick(static_cast<std::int16_t>(id - kOptMenu));
    if (id == kOptVoice + 0 || id == kOptVoice + 1) {
        OnVoiceClick(static_cast<std::int16_t>(id - kOptVoice));
    }
    if (id == kOk) OnOk();
    if (id == kHelp) OnHelp();
    if (id == kExit) DestroyWindow(hwnd());
}

// Only the user's choices arrive here: the selections made in code send no notification.
void Form1::OnSlotNotification(int slot, int code) {
    if (code == CBN_DROPDOWN) boxes_.ListOpened();
    if (code == CBN_SELCHANGE || code == CBN_SELENDOK) PlayPick(slot);
}

void Form1::PlayPick(int slot) {
    const std::optional<SlotBoxes::Pick> pick = boxes_.NewPick(slot);
    if (!pick) return;
    VoiceSource* voices = program_.voices();
    platform::SoundPlayer* player = program_.player();
    if (!voices || !player) return;
    // A new pick cuts off the voice still playing at once; its own comes when it is found.
    player->Stop();
    voices->Pick(VsayList(pick->set, pick->entry), static_cast<std::uint32_t>(picks_()));
}

void Form1::OnVoiceReady() {
    VoiceSource* voices = program_.voices();
    platform::SoundPlayer* player = program_.player();
    if (!voices || !player) return;
    if (std::optional<std::vector<std::uint8_t>> wave = voices->TakeSound()) {
        player->Play(std::move(*wave));
    }
}

bool Form1::IsChecked(int id) const {
    return SendMessageW(Item(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void Form1::SelectOption(int first, std::int16_t index) {
    SendMessageW(Item(first + index), BM_SETCHECK, BST_CHECKED, 0);
    SendMessageW(Item(first + 1 - index), BM_SETCHECK, BST_UNCHECKED, 0);
}

void Form1::SelectMenuOption(std::int16_t index) {
    if (IsChecked(kOptMenu + index)) return;
    SelectOption(kOptMenu, index);
    OnMenuClick(index);
}

void Form1::SelectVoiceOption(std::int16_t index) {
    index = index ? 1 : 0;
    if (IsChecked(kOptVoice + index)) return;
    SelectOption(kOptVoice, index);
    OnVoiceClick(index);
}

// A click on the option already selected keeps the slot selections.
void Form1::OnVoiceClick(std::int16_t index) {
    if (boxes_.wanted() != SetOf(index)) LoadCommands(index);
}

void Form1::LoadCommands(std::int16_t useStandard) { boxes_.Load(SetOf(useStandard)); }

void Form1::EnableItems(std::int16_t enable) {
    boxes_.Enable(enable != 0);
    for (int id : {kOptVoice + 0, kOptVoice + 1, int{kChkTransparent}})
        EnableWindow(Item(id), enable != 0);
}

void Form1::RestoreSlot(std::int16_t slot, std::int16_t position) {
    boxes_.Fill();
    boxes_.Select(slot, position);
}

MenuSelection Form1::ReadSelection() const {
    return {.mode = IsChecked(kOptMenu + 0) ? MenuMode::Multiple : MenuMode::Single,
            .voiceSet = IsChecked(kOptVoice + 1) ? VoiceSet::Standard : VoiceSet::Zarn,
            .transparent = IsChecked(kChkTransparent),
            .slots = boxes_.Selection()};
}

void Form1::OnOk() {
    if (ApplyCommand(program_.services(), ReadSelection()) == ApplyOutcome::Applied) {
        DestroyWindow(hwnd());
    }
}

void Form1::OnHelp() {
    if (FrmHelp* help = helpWindow()) {
        help->BringForward();
    } else {
        help_ = std::make_unique<FrmHelp>(program_);
    }
}

LRESULT Form1::OnColour(HDC dc, HWND control) const {
    const int id = GetDlgCtrlID(control);
    if (SlotBoxes::Holds(id) || !IsChild(hwnd(), control)) {
        return ColourControl(dc, kLightGrey, kDarkRed, look_->darkRed.get(), false);
    }
    if (id > kLabel && id <= kLabel + kSlotCount) {
        return ColourControl(dc, kWhite, kBlack, look_->black.get(), true);
    }
    return ColourControl(dc, kLightGrey, kBlack, look_->black.get(), false);
}

void Form1::OnDrawItem(const DRAWITEMSTRUCT& item) const {
    if (item.CtlType == ODT_COMBOBOX) {
        DrawSlotItem(item, look_->slot());
    } else {
        DrawFaceButton(item, look_->button());
    }
}

}  // namespace corvane::gui
