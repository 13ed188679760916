#include "gui/gui_test_support.h"

#include <windows.h>
#include <commctrl.h>

#include <thread>

#include "menufile/menu_writer.h"
#include "platform/wide_text_win.h"
#include "wingui/gdi.h"
#include "wingui/message_loop.h"

namespace corvane::testing {

void Pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) wingui::DispatchLoopMessage(message);
}

bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        Pump();
        if (done()) return true;
        if (std::chrono::steady_clock::now() > end) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
}

std::wstring TextOf(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

RECT ClientRectOf(HWND control) {
    RECT r;
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

bool IsChecked(HWND button) { return SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }

std::vector<std::wstring> EntriesOf(HWND box) {
    std::vector<std::wstring> entries;
    const auto count = SendMessageW(box, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        std::wstring entry(static_cast<std::size_t>(SendMessageW(box, CB_GETLBTEXTLEN, i, 0)) + 1,
                           L'\0');
        entry.resize(static_cast<std::size_t>(
            SendMessageW(box, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(entry.data()))));
        entries.push_back(entry);
    }
    return entries;
}

std::vector<std::wstring> EntriesOf(VoiceSet set) {
    std::vector<std::wstring> entries;
    for (std::int16_t j = 1; j <= VoiceSetSize(set); ++j)
        entries.push_back(platform::Widen(ItemList(set, j)));
    return entries;
}

Colours ColoursOf(HWND control, UINT message) {
    HDC dc = CreateCompatibleDC(nullptr);
    const auto brush = reinterpret_cast<HBRUSH>(SendMessageW(GetParent(control), message,
                                                             reinterpret_cast<WPARAM>(dc),
                                                             reinterpret_cast<LPARAM>(control)));
    LOGBRUSH logical{};
    GetObjectW(brush, sizeof(logical), &logical);
    Colours colours{GetTextColor(dc), logical.lbColor};
    DeleteDC(dc);
    return colours;
}

COLORREF PaintedPixel(HWND control, int x, int y) {
    const Pixels pixels = PaintedPixels(control);
    const DWORD rgb = pixels.bgr[static_cast<std::size_t>(y * pixels.width + x)];
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

LOGFONTW FontOf(HWND control) {
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof(font),
               &font);
    return font;
}

RealizedFont RealizedFontOf(HWND control) {
    const wingui::ScopedGetDC screen(nullptr);
    const wingui::ScopedSelect font(
        screen.get(), reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen.get(), &metrics);
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(screen.get(), LF_FACESIZE, face);
    return {face, metrics.tmHeight - metrics.tmInternalLeading,
            (metrics.tmPitchAndFamily & (TMPF_TRUETYPE | TMPF_VECTOR)) != 0};
}

Pixels PixelsOf(HBITMAP bitmap) {
    BITMAP info{};
    GetObjectW(bitmap, sizeof(info), &info);
    Pixels pixels{info.bmWidth, info.bmHeight,
                  std::vector<DWORD>(static_cast<std::size_t>(info.bmWidth) * info.bmHeight)};
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    format.bmiHeader.biWidth = info.bmWidth;
    format.bmiHeader.biHeight = -info.bmHeight;  // top row first
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    GetDIBits(wingui::ScopedGetDC(nullptr).get(), bitmap, 0, static_cast<UINT>(info.bmHeight),
              pixels.bgr.data(), &format, DIB_RGB_COLORS);
    for (DWORD& pixel : pixels.bgr) pixel &= 0xFFFFFF;
    return pixels;
}

Pixels PaintedPixels(HWND control) {
    RECT r;
    GetClientRect(control, &r);
    const wingui::ScopedGetDC screen(nullptr);
    const wingui::OwnedBitmap bitmap(CreateCompatibleBitmap(screen.get(), r.right, r.bottom));
    {
        const wingui::MemoryDC dc(screen.get());
        const wingui::ScopedSelect into(dc.get(), bitmap.get());
        SendMessageW(control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc.get()), PRF_CLIENT);
    }
    return PixelsOf(bitmap.get());
}

namespace {
struct Search {
    const wchar_t* className;
    std::vector<HWND> found;
};

BOOL CALLBACK NoteWindow(HWND window, LPARAM context) {
    auto& search = *reinterpret_cast<Search*>(context);
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    if (std::wstring(name) == search.className && IsWindowVisible(window))
        search.found.push_back(window);
    return TRUE;
}
}  // namespace

std::vector<HWND> ThreadWindows(const wchar_t* className) {
    Search search{className, {}};
    EnumThreadWindows(GetCurrentThreadId(), NoteWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void WindowTest::SetUp() {
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
}

void WindowTest::WriteGameMarker() { WriteBytes(folder.path() / "SoF2MP.exe", "MZ"); }

void WindowTest::WriteMenuFile(const MenuSelection& selection) {
    std::filesystem::create_directories(folder.path() / "base" / "mp" / "ui");
    WriteBytes(folder.path() / "base" / "mp" / "ui" / "ingame_radio.menu",
               FormatMenuFile(selection));
}

gui::Form1& WindowTest::Start(gui::Program& other) {
    form = std::make_unique<gui::Form1>(other);
    Pump();
    return *form;
}

void WindowTest::Click(HWND button) {
    SendMessageW(button, BM_CLICK, 0, 0);
    Pump();
}

void WindowTest::Choose(int slot, int position) {
    HWND box = SlotBox(slot);
    SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(position), 0);
    SendMessageW(GetParent(box), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(box), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(box));
    Pump();
}

void WindowTest::Press(UINT key) {
    HWND focus = GetFocus();
    PostMessageW(focus, WM_KEYDOWN, key, 1);
    PostMessageW(focus, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
    Pump();
}

void WindowTest::PressAccessKey(wchar_t letter) {
    PostMessageW(GetFocus(), WM_SYSCHAR, letter, static_cast<LPARAM>(1u << 29 | 1u));
    Pump();
}

gui::FrmLook* WindowTest::OpenLook() {
    SendMessageW(form->hwnd(), WM_SYSCOMMAND, gui::form1::kLook, 0);
    Pump();
    return form->lookWindow();
}

}  // namespace corvane::testing
