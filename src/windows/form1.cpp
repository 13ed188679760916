#include "windows/form1.h"

#include <windows.h>

#include <optional>
#include <span>

#include "gamefolder/apply_command.h"
#include "menufile/menu_writer.h"
#include "windows/form1_design.h"
#include "windows/paint.h"
#include "windows/resource.h"
#include "windows/title_picture.h"
#include "wingui/controls.h"
#include "wingui/dpi.h"
#include "wingui/fonts.h"

namespace corvane::gui {
namespace {
using namespace form1;

constexpr wchar_t kClassName[] = L"Corvane.Form1";

// optVoice(1) and LoadCommands(1) mean the Standard set, 0 the Zarn set.
VoiceSet SetOf(std::int16_t useStandard) {
    return useStandard ? VoiceSet::Standard : VoiceSet::Zarn;
}

// "System" is a raster font drawn for 96 DPI; above that a TrueType face every Windows and Wine
// has keeps the captions in proportion with the buttons.
const wchar_t* ButtonFace(UINT dpi) { return dpi <= 96 ? L"System" : L"Tahoma"; }

std::unique_ptr<wingui::Look> LookFor(UINT dpi) {
    return std::unique_ptr<wingui::Look>(new wingui::Look(
        dpi,
        {wingui::MakeFont(wingui::DialogFace(), wingui::kDialogPoints20, FW_NORMAL, dpi),
         wingui::MakeFont(L"Times New Roman", kSlotFont, FW_NORMAL, dpi),
         wingui::MakeFont(ButtonFace(dpi), kButtonFont, FW_BOLD, dpi)},
        {kBlack, kDarkRed}));
}

constexpr wingui::WindowDesign kWindow{kClientWidth, kClientHeight, kStyle, 0, kDesign};
// Ctrl+L: no control takes Ctrl, and L is no access key of the window.
constexpr ACCEL kShortcuts[] = {{FCONTROL | FVIRTKEY, 'L', kLook}};

}  // namespace

Form1::Form1(Program& program) : program_(program), designed_(program, kWindow, LookFor) {
    Register(kClassName, LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_MAIN)));
    restoring_ = program_.services().FileExists(kRadioMenuPath);
    Create(kClassName, program_.caption().c_str(), kStyle, 0,
           wingui::CentredFrame(kWindow, program_.dpi().system(),
                                MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY)),
           nullptr);
    Guarded([this] {
        Load();
        ShowWindow(hwnd(), SW_SHOW);
        SetFocus(GetNextDlgTabItem(hwnd(), nullptr, FALSE));
        voices_.PrepareSoon(hwnd());
    });
}

Form1::~Form1() = default;

LRESULT Form1::HandleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            OnCreate();
            return 0;
        case WM_COMMAND:
            OnCommand(LOWORD(wParam), HIWORD(wParam));
            return 0;
        case WM_TIMER:
            if (wParam != PickVoices::kTimer) break;
            voices_.Prepare(hwnd);
            return 0;
        case WM_SYSCOMMAND:
            if ((wParam & 0xFFF0) != kLook) break;
            OnLook();
            return 0;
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
        case WM_MEASUREITEM: {
            auto& item = *reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            item.itemHeight =
                boxes_.ItemHeight(item.itemID == static_cast<UINT>(-1), designed_.dpi());
            return TRUE;
        }
        case WM_DRAWITEM:
            OnDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        case WM_DPICHANGED:  // the title picture and the slot boxes' fields besides
            designed_.ChangeDpi(wParam, lParam);
            ShowTitlePicture(HIWORD(wParam));
            boxes_.LayOut(HIWORD(wParam));
            return 0;
    }
    return designed_.Answer(hwnd, message, wParam, lParam);
}

// Everything is made once, at its place and in its font for the window's own DPI, and in the
// state the load handler will ask for, so that loading changes as little as it can.
void Form1::OnCreate() {
    // The frame was sized at the system's DPI; the monitor it opened on may have another.
    if (designed_.Load(hwnd())) {
        const RECT frame = wingui::CentredFrame(
            kWindow, designed_.dpi(), MonitorFromWindow(hwnd(), MONITOR_DEFAULTTOPRIMARY));
        SetWindowPos(hwnd(), nullptr, frame.left, frame.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    tooltips_ = wingui::CreateTooltips(hwnd());
    wingui::AppendWindowMenuItem(hwnd(), kLook, kLookItem);
    shortcuts_.Attach(hwnd(), kShortcuts);
    // The slot boxes come first in the design.
    const std::span<const wingui::ControlSpec> design(kDesign);
    boxes_.Create(hwnd(), designed_, design.first(kSlotCount), tooltips_);
    designed_.CreateControls(design.subspan(kSlotCount), tooltips_);
    for (int id : {kFrame1, kFrame2}) PaintFramesOurselves(Item(id));
    ShowTitlePicture(designed_.dpi());
    SendMessageW(Item(kOptMenu + (restoring_ ? 1 : 0)), BM_SETCHECK, BST_CHECKED, 0);
    SendMessageW(Item(kOptVoice + 0), BM_SETCHECK, BST_CHECKED, 0);
    SendMessageW(Item(kChkTransparent), BM_SETCHECK, BST_CHECKED, 0);
    if (restoring_) EnableItems(1);
}

void Form1::ShowTitlePicture(UINT dpi) {
    const RECT box = wingui::ToPixels(kImage2Box, dpi);
    title_ = gui::ShowTitlePicture(Item(kImage2), {box.right - box.left, box.bottom - box.top});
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
    OnControl(id, code);
    if (FrmLook* look = lookWindow(); look && (SlotBoxes::Holds(id) || code == BN_CLICKED)) {
        look->SelectionChanged(ReadSelection());
    }
}

void Form1::OnControl(int id, int code) {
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
    if (code != CBN_SELCHANGE && code != CBN_SELENDOK) return;
    if (const std::optional<SlotBoxes::Pick> pick = boxes_.NewPick(slot)) {
        voices_.Play(VsayList(pick->set, pick->entry));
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

void Form1::OnLook() {
    if (FrmLook* look = lookWindow()) {
        look->BringForward();
    } else {
        look_ = std::make_unique<FrmLook>(program_, hwnd(), ReadSelection());
    }
}

LRESULT Form1::OnColour(HDC dc, HWND control) const {
    const int id = GetDlgCtrlID(control);
    if (SlotBoxes::Holds(id) || !IsChild(hwnd(), control)) {
        return ColourControl(dc, kLightGrey, kDarkRed, designed_.look().brush(kDarkRed), false);
    }
    const HBRUSH black = designed_.look().brush(kBlack);
    if (id > kLabel && id <= kLabel + kSlotCount)
        return ColourControl(dc, kWhite, kBlack, black, true);
    return ColourControl(dc, kLightGrey, kBlack, black, false);
}

void Form1::OnDrawItem(const DRAWITEMSTRUCT& item) const {
    if (item.CtlType == ODT_COMBOBOX) {
        DrawSlotItem(item, designed_.look().font(kSlotText));
    } else {
        DrawFaceButton(item, designed_.look().font(kButtonText));
    }
}

}  // namespace corvane::gui
