// The in-game look: opened from the main window's window menu and by its shortcut, at most one,
// following the main window's choices with the bytes OK would write, and painting every pixel
// of its client area from its own, at any size.
#include <windows.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "gui/gui_test_support.h"
#include "menufile/menu_writer.h"
#include "windows/frm_look.h"
#include "windows/look_view.h"
#include "wingui/dpi.h"
#include "wingui/gdi.h"

namespace corvane::testing {
namespace {
using namespace gui::form1;
using ::testing::IsEmpty;

constexpr std::uint32_t kMenuColour = 0x112233;

// Stands for the menu's drawing: fills the background's rectangle with one colour, and says
// what it was asked.
class FakeLook final : public gui::LookSource {
public:
    void Listen(std::function<void()> told) override {
        const std::lock_guard lock(mutex);
        ready = std::move(told);
    }
    std::string Paint(std::string_view menuFile, const gui::LookPixels& pixels) override {
        ++paints;
        files.emplace_back(menuFile);
        scale = pixels.scale;
        for (int y = static_cast<int>(10 * pixels.scale); y < 250 * pixels.scale; ++y) {
            for (int x = static_cast<int>(10 * pixels.scale); x < 230 * pixels.scale; ++x) {
                pixels.pixels[y * pixels.width + x] = kMenuColour;
            }
        }
        return status;
    }
    void Tell() {
        const std::lock_guard lock(mutex);
        if (ready) ready();
    }
    bool listened() {
        const std::lock_guard lock(mutex);
        return static_cast<bool>(ready);
    }

    std::mutex mutex;
    std::function<void()> ready;
    std::atomic<int> paints = 0;
    std::vector<std::string> files;
    float scale = 0;
    std::string status = "font hud: drawn in a stand-in font";
};

class LookWindowTest : public WindowTest {
protected:
    void PressCtrlL() {
        BYTE keys[256];
        GetKeyboardState(keys);
        keys[VK_CONTROL] = 0x80;
        SetKeyboardState(keys);
        HWND focus = GetFocus();
        PostMessageW(focus, WM_KEYDOWN, 'L', 1);
        PostMessageW(focus, WM_KEYUP, 'L', static_cast<LPARAM>(0xC0000001u));
        Pump();
        keys[VK_CONTROL] = 0;
        SetKeyboardState(keys);
    }
    void StartRestored() {
        WriteMenuFile(SingleMenu(VoiceSet::Zarn, {{1, 63}, {2, 5}}, false));
        Start();
    }
    static SIZE ClientSize(HWND window) {
        RECT r;
        GetClientRect(window, &r);
        return {r.right, r.bottom};
    }
    // Resizes the window so that its client area is about `width` by `height`.
    static void ResizeClient(HWND window, int width, int height) {
        RECT frame{0, 0, width, height};
        AdjustWindowRectEx(&frame, GetWindowLongW(window, GWL_STYLE), FALSE, 0);
        SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        Pump();
    }
    static std::uint32_t PixelAt(const gui::FrmLook& look, int x, int y) {
        return look.pixels().pixels()[y * look.pixels().width() + x] & 0xFFFFFF;
    }
    static int StatusHeight(HWND look) {
        return MulDiv(300, static_cast<int>(wingui::WindowDpi(look)), 1440);
    }

    FakeLook fake;
};

TEST_F(LookWindowTest, TheWindowMenuOffersItWithItsShortcut) {
    Start();
    HMENU menu = GetSystemMenu(form->hwnd(), FALSE);
    const int count = GetMenuItemCount(menu);
    ASSERT_GE(count, 2);
    EXPECT_EQ(GetMenuItemID(menu, count - 1), static_cast<UINT>(kLook));
    wchar_t text[64] = {};
    GetMenuStringW(menu, count - 1, text, 64, MF_BYPOSITION);
    EXPECT_EQ(std::wstring(text), L"In-game &look\tCtrl+L");
    EXPECT_EQ(GetMenuState(menu, count - 2, MF_BYPOSITION) & MF_SEPARATOR,
              static_cast<UINT>(MF_SEPARATOR));
}

TEST_F(LookWindowTest, OpensFromTheWindowMenuOnceOwnedByTheMainWindowWhichKeepsTheFocus) {
    StartRestored();
    HWND focus = GetFocus();
    ASSERT_EQ(focus, SlotBox(1));
    gui::FrmLook* look = OpenLook();
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(TextOf(look->hwnd()), L"Corvane - In-game look");
    EXPECT_TRUE(IsWindowVisible(look->hwnd()));
    // Owned: no taskbar button, and always in front of the main window where the picks are made.
    EXPECT_EQ(GetWindow(look->hwnd(), GW_OWNER), form->hwnd());
    EXPECT_FALSE(GetWindowLongW(look->hwnd(), GWL_EXSTYLE) & (WS_EX_APPWINDOW | WS_EX_TOOLWINDOW));
    EXPECT_TRUE(GetWindowLongW(look->hwnd(), GWL_STYLE) & WS_THICKFRAME);
    EXPECT_EQ(GetFocus(), focus);
    EXPECT_EQ(OpenLook(), look);
    EXPECT_EQ(ThreadWindows(L"Corvane.frmLook").size(), 1u);
    EXPECT_EQ(GetFocus(), focus);
}

TEST_F(LookWindowTest, OpensWithCtrlLWhichNoControlTakes) {
    StartRestored();
    const LRESULT picked = SendMessageW(SlotBox(1), CB_GETCURSEL, 0, 0);
    PressCtrlL();
    ASSERT_NE(form->lookWindow(), nullptr);
    gui::FrmLook* look = form->lookWindow();
    PressCtrlL();
    EXPECT_EQ(form->lookWindow(), look);
    EXPECT_EQ(ThreadWindows(L"Corvane.frmLook").size(), 1u);
    EXPECT_EQ(GetFocus(), SlotBox(1));
    EXPECT_EQ(SendMessageW(SlotBox(1), CB_GETCURSEL, 0, 0), picked) << "the key reached the box";
}

enum class CloseBy { Escape, CloseBox };

class LookClosesTest : public LookWindowTest, public ::testing::WithParamInterface<CloseBy> {};

TEST_P(LookClosesTest, AndTheMainWindowCarriesOn) {
    Start();
    gui::FrmLook* look = OpenLook();
    ASSERT_NE(look, nullptr);
    HWND window = look->hwnd();
    if (GetParam() == CloseBy::Escape) {
        SetActiveWindow(window);
        SetFocus(window);
        Press(VK_ESCAPE);
    } else {
        SendMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
        Pump();
    }
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(form->lookWindow(), nullptr);
    EXPECT_TRUE(IsWindow(form->hwnd()));
    EXPECT_THAT(endings, IsEmpty());
    EXPECT_NE(OpenLook(), nullptr) << "opens afresh";
}

INSTANTIATE_TEST_SUITE_P(Ways, LookClosesTest,
                         ::testing::Values(CloseBy::Escape, CloseBy::CloseBox));

TEST_F(LookWindowTest, ClosesWithTheMainWindowAndTheProgramEnds) {
    Start();
    HWND look = OpenLook()->hwnd();
    Click(kExit);
    EXPECT_FALSE(IsWindow(look));
    EXPECT_THAT(endings, ::testing::ElementsAre(0));
}

// Whatever the main window holds, the look holds the file OK would write from it, and OK then
// writes exactly those bytes.
TEST_F(LookWindowTest, HoldsTheBytesOkWouldWriteAsTheChoicesChange) {
    WriteGameMarker();
    StartRestored();
    gui::FrmLook* look = OpenLook();
    ASSERT_NE(look, nullptr);
    auto expectOkWouldWriteIt = [&](const char* after) {
        ASSERT_TRUE(look->menuFile().has_value()) << after;
        EXPECT_TRUE(*look->menuFile() == FormatMenuFile(form->ReadSelection())) << after;
    };
    expectOkWouldWriteIt("opening");
    const std::string opened = *look->menuFile();
    Choose(2, 39);
    expectOkWouldWriteIt("a pick");
    EXPECT_NE(*look->menuFile(), opened);
    EXPECT_NE(look->menuFile()->find("^3Nice shot!"), std::string::npos);
    Click(kChkTransparent);
    expectOkWouldWriteIt("Transparent cleared");
    EXPECT_NE(look->menuFile()->find("gfx/menus/ingame/background.png"), std::string::npos);
    Click(kOptVoice + 1);
    expectOkWouldWriteIt("the Standard set");
    EXPECT_NE(look->menuFile()->find("// Default voice commands"), std::string::npos);
    Click(kOptMenu + 0);
    EXPECT_EQ(look->menuFile(), std::nullopt) << "Multiple Menus: OK removes the file";
    Click(kOptMenu + 1);
    expectOkWouldWriteIt("Single Menu again");
    Choose(10, 3);
    const std::string held = *look->menuFile();
    Click(kOk);
    EXPECT_TRUE(ReadBytes(folder.path() / "base/mp/ui/ingame_radio.menu") == held);
}

TEST_F(LookWindowTest, MultipleMenusSaysTheModsMenusApplyAndDrawsNothingElse) {
    program.UseLook(fake);
    Start();  // no file: Multiple Menus
    gui::FrmLook* look = OpenLook();
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->menuFile(), std::nullopt);
    HWND mods = GetDlgItem(look->hwnd(), gui::look::kModsMenus);
    EXPECT_TRUE(IsWindowVisible(mods));
    EXPECT_EQ(TextOf(mods),
              L"Multiple Menus: in the game, the server mod's own radio menus apply.");
    EXPECT_EQ(fake.paints, 0);
    const auto& pixels = look->pixels();
    ASSERT_NE(pixels.pixels(), nullptr);
    int lit = 0;
    for (int i = 0; i < pixels.width() * pixels.height(); ++i)
        lit += (pixels.pixels()[i] & 0xFFFFFF) != 0;
    EXPECT_EQ(lit, 0) << "no game view, no menu";
    EXPECT_EQ(TextOf(GetDlgItem(look->hwnd(), gui::look::kStatus)), L"");
    Click(kOptMenu + 1);
    EXPECT_FALSE(IsWindowVisible(mods));
    EXPECT_EQ(fake.paints, 1);
    ASSERT_NE(TextOf(GetDlgItem(look->hwnd(), gui::look::kStatus)), L"");
    Click(kOptMenu + 0);
    EXPECT_TRUE(IsWindowVisible(mods));
    EXPECT_EQ(TextOf(GetDlgItem(look->hwnd(), gui::look::kStatus)), L"")
        << "what the menu's art lacks no longer applies";
}

TEST_F(LookWindowTest, PaintsTheMenuOverTheGameViewAndShowsWhatIsMissing) {
    program.UseLook(fake);
    StartRestored();
    gui::FrmLook* look = OpenLook();
    ASSERT_NE(look, nullptr);
    ASSERT_FALSE(fake.files.empty());
    EXPECT_EQ(fake.files.back(), *look->menuFile());
    EXPECT_EQ(TextOf(GetDlgItem(look->hwnd(), gui::look::kStatus)),
              L"font hud: drawn in a stand-in font");
    const float scale = fake.scale;
    auto at = [&](float x, float y) {
        return PixelAt(*look, static_cast<int>(x * scale), static_cast<int>(y * scale));
    };
    EXPECT_EQ(at(100, 100), kMenuColour);
    const std::uint32_t view = at(280, 120);  // right of the frame: the game view
    EXPECT_NE(view, 0u);
    EXPECT_NE(view, 0xFFFFFFu);
    // What the window shows is its pixels.
    const Pixels painted = PaintedPixels(look->hwnd());
    ASSERT_EQ(painted.width, look->pixels().width());
    EXPECT_EQ(painted.bgr[static_cast<std::size_t>(static_cast<int>(100 * scale) * painted.width +
                                                   static_cast<int>(100 * scale))],
              kMenuColour);
    fake.status.clear();
    Choose(3, 9);
    EXPECT_EQ(TextOf(GetDlgItem(look->hwnd(), gui::look::kStatus)), L"");
}

TEST_F(LookWindowTest, PaintsAgainWhenTheSourceSaysPicturesAreReady) {
    program.UseLook(fake);
    StartRestored();
    HWND window = OpenLook()->hwnd();
    ASSERT_TRUE(fake.listened());
    const int before = fake.paints;
    std::thread([this] { fake.Tell(); }).join();
    EXPECT_TRUE(PumpUntil([&] { return fake.paints > before; }));
    SendMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    Pump();
    EXPECT_FALSE(fake.listened()) << "a closed window is told nothing more";
}

TEST_F(LookWindowTest, OpensAtTwiceTheGamesSizeAndItsPixelsFollowEveryResize) {
    program.UseLook(fake);
    StartRestored();
    gui::FrmLook* look = OpenLook();
    ASSERT_NE(look, nullptr);
    HWND window = look->hwnd();
    const int dpi = static_cast<int>(wingui::WindowDpi(window));
    const int status = StatusHeight(window);
    const SIZE opened = ClientSize(window);
    EXPECT_EQ(opened.cx, MulDiv(600, dpi, 96));
    EXPECT_EQ(opened.cy, MulDiv(516, dpi, 96) + status);
    EXPECT_FLOAT_EQ(fake.scale, 2.0f * static_cast<float>(dpi) / 96);
    for (const SIZE wanted : {SIZE{900, 500}, SIZE{500, 900}, SIZE{1200, 320}}) {
        ResizeClient(window, wanted.cx, wanted.cy);
        const SIZE now = ClientSize(window);
        EXPECT_EQ(look->pixels().width(), now.cx);
        EXPECT_EQ(look->pixels().height(), now.cy);
        EXPECT_FLOAT_EQ(fake.scale, gui::look::ScaleFor(now.cx, now.cy - status));
        EXPECT_EQ(
            PixelAt(*look, static_cast<int>(100 * fake.scale), static_cast<int>(100 * fake.scale)),
            kMenuColour);
    }
    // Wide enough to show the game's screen's right edge: black past it.
    const int edge = static_cast<int>(640 * fake.scale);
    ASSERT_LT(edge + 2, look->pixels().width());
    EXPECT_NE(PixelAt(*look, edge - 2, 10), 0u);
    EXPECT_EQ(PixelAt(*look, edge + 2, 10), 0u);
    // Never smaller than the game's own size of the shown part.
    ResizeClient(window, 50, 50);
    const SIZE least = ClientSize(window);
    EXPECT_GE(least.cx, MulDiv(300, dpi, 96));
    EXPECT_GE(least.cy, MulDiv(258, dpi, 96) + status);
}

TEST_F(LookWindowTest, NoPixelKeepsWhatWasThereBefore) {
    StartRestored();
    HWND window = OpenLook()->hwnd();
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    Pump();
    const Pixels before = PaintedPixels(window);
    {
        HDC dc = GetDCEx(window, nullptr, DCX_CACHE);
        RECT r;
        GetClientRect(window, &r);
        FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        ReleaseDC(window, dc);
    }
    RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Pump();
    HDC screen = GetDCEx(window, nullptr, DCX_CACHE);
    RECT r;
    GetClientRect(window, &r);
    int white = 0;
    for (int y = 0; y < r.bottom; y += 7) {
        for (int x = 0; x < r.right; x += 7) white += GetPixel(screen, x, y) == RGB(255, 255, 255);
    }
    ReleaseDC(window, screen);
    EXPECT_EQ(white, 0);
    EXPECT_EQ(before.width, r.right);
}

TEST(LookPlacement, BesideTheMainWindowWithinTheWorkArea) {
    const RECT work{0, 0, 1280, 1000};
    const struct {
        RECT owner;
        SIZE size;
        POINT expected;
    } cases[] = {
        {{100, 100, 440, 460}, {600, 560}, {440, 100}},   // to the right
        {{700, 100, 1040, 460}, {600, 560}, {100, 100}},  // no room right: to the left
        {{400, 100, 740, 460}, {600, 560}, {680, 100}},   // neither: as far right as it goes
        {{100, 700, 440, 980}, {600, 560}, {440, 440}},   // up so that its bottom shows
        {{100, -50, 440, 300}, {600, 560}, {440, 0}},     // down so that its title bar shows
        {{100, 100, 440, 460}, {1400, 560}, {0, 100}},    // wider than the work area
    };
    for (const auto& c : cases) {
        const POINT at = gui::look::PlaceBeside(c.owner, c.size, work);
        EXPECT_EQ(at.x, c.expected.x) << c.owner.left << "," << c.owner.top;
        EXPECT_EQ(at.y, c.expected.y) << c.owner.left << "," << c.owner.top;
    }
}

}  // namespace
}  // namespace corvane::testing
