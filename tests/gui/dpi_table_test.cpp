// Both windows at the scalings players use, the window's DPI given by a stand-in for the system's
// queries: the title picture fills its box whole, every control stands at its designed
// rectangle, and a move to a monitor of another scaling keeps the designed client area.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "gui/designed_layout.h"
#include "gui/gui_test_support.h"
#include "gui/text_measure.h"
#include "platform/wide_text_win.h"
#include "windows/frm_look.h"
#include "windows/title_picture.h"
#include "wingui/dpi.h"

namespace corvane::testing {
namespace {
using namespace gui::form1;

UINT fakeDpi = 96;
UINT FakeWindowDpi(HWND) { return fakeDpi; }

int Px(int twips, UINT dpi) { return MulDiv(twips, static_cast<int>(dpi), 1440); }

// The frame around a client area of `width` by `height` twips at the DPI, as the system makes it.
SIZE FrameSize(HWND window, int width, int height, UINT dpi) {
    using AdjustForDpiFn = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
    const auto adjust = reinterpret_cast<AdjustForDpiFn>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "AdjustWindowRectExForDpi")));
    RECT frame{0, 0, Px(width, dpi), Px(height, dpi)};
    const auto style = static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE));
    if (!adjust || !adjust(&frame, style, FALSE, exStyle, dpi))
        AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    return {frame.right - frame.left, frame.bottom - frame.top};
}

// The texts of the window's controls that would be cut, in the faces the system gave.
std::string CutTexts(HWND window) {
    std::string cut;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        TextFit fit{};
        if (MeasureTextFit(child, fit) && !fit.fits())
            cut += " \"" + platform::Narrow(TextOf(child)) + "\"";
    }
    return cut;
}

class DpiTableTest : public WindowTest, public ::testing::WithParamInterface<UINT> {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        fakeDpi = GetParam();
        program.dpi().window = FakeWindowDpi;
    }
    HWND OpenHelp() {
        Click(kHelp);
        return form->helpWindow() ? form->helpWindow()->hwnd() : nullptr;
    }
    void ExpectTitlePictureWhole(UINT dpi) {
        const auto title =
            reinterpret_cast<HBITMAP>(SendMessageW(Item(kImage2), STM_GETIMAGE, IMAGE_BITMAP, 0));
        ASSERT_NE(title, nullptr);
        const Pixels picture = PixelsOf(title);
        EXPECT_EQ(picture.width, Px(2550, dpi)) << dpi << " DPI";
        EXPECT_EQ(picture.height, Px(1080, dpi)) << dpi << " DPI";
        const Pixels painted = PaintedPixels(Item(kImage2));
        ASSERT_EQ(painted.width, picture.width);
        ASSERT_EQ(painted.height, picture.height);
        EXPECT_TRUE(painted.bgr == picture.bgr) << "not drawn as it is: moved or cut";
        int lit = 0;
        for (DWORD pixel : picture.bgr) lit += pixel != 0;
        EXPECT_GT(lit, picture.width * picture.height / 4) << "the picture is missing";
    }
};

TEST_P(DpiTableTest, BothWindowsOpenAtTheirDesignWithTheTitlePictureWhole) {
    const UINT dpi = GetParam();
    Start();
    ExpectDesignedRectangles(form->hwnd(), static_cast<int>(dpi));
    ExpectTitlePictureWhole(dpi);
    EXPECT_EQ(CutTexts(form->hwnd()), "") << dpi << " DPI";
    HWND help = OpenHelp();
    ASSERT_NE(help, nullptr);
    POINT origin{0, 0};
    ClientToScreen(help, &origin);
    EXPECT_EQ(origin.x, Px(2340, dpi));
    EXPECT_EQ(origin.y, Px(1935, dpi));
    RECT client;
    GetClientRect(help, &client);
    EXPECT_EQ(client.right, Px(5175, dpi));
    EXPECT_EQ(client.bottom, Px(2865 + 615, dpi));  // with the note on the in-game look
    ExpectHelpRectangles(help, static_cast<int>(dpi));
    EXPECT_EQ(CutTexts(help), "") << dpi << " DPI";
}

// Per-monitor v2 asks for the size first; v1 suggests the old frame scaled, frame and all. Either
// way both windows end with the designed client area at the new DPI, where the system put them.
TEST_P(DpiTableTest, AMoveToAnotherScalingKeepsTheDesignedClientArea) {
    const UINT to = GetParam() == 96 ? 192 : 96;
    Start();
    HWND help = OpenHelp();
    ASSERT_NE(help, nullptr);
    const std::pair<HWND, SIZE> windows[] = {{form->hwnd(), {4920, 5040}},
                                             {help, {5175, 2865 + 615}}};
    for (auto [window, design] : windows) {
        SIZE asked{0, 0};
        EXPECT_TRUE(
            SendMessageW(window, wingui::kGetDpiScaledSize, to, reinterpret_cast<LPARAM>(&asked)));
        const SIZE frame = FrameSize(window, design.cx, design.cy, to);
        EXPECT_EQ(asked.cx, frame.cx);
        EXPECT_EQ(asked.cy, frame.cy);

        RECT now;
        GetWindowRect(window, &now);
        const UINT from = GetParam();
        RECT suggested{now.left + 10, now.top + 20,
                       now.left + 10 + MulDiv(now.right - now.left, to, from),
                       now.top + 20 + MulDiv(now.bottom - now.top, to, from)};
        fakeDpi = to;
        SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(to, to),
                     reinterpret_cast<LPARAM>(&suggested));
        Pump();
        RECT client, placed;
        GetClientRect(window, &client);
        GetWindowRect(window, &placed);
        EXPECT_EQ(client.right, Px(design.cx, to));
        EXPECT_EQ(client.bottom, Px(design.cy, to));
        EXPECT_EQ(placed.left, suggested.left);
        EXPECT_EQ(placed.top, suggested.top);
        fakeDpi = from;
    }
    ExpectDesignedRectangles(form->hwnd(), static_cast<int>(to));
    ExpectTitlePictureWhole(to);
    ExpectHelpRectangles(help, static_cast<int>(to));
}

// The look opens with the shown part at twice the game's size times the scaling, its status line
// and font scaled too, and a move to another scaling scales the client area as the system
// suggests, the pixels and the status line following.
TEST_P(DpiTableTest, TheLookOpensAtTwiceTheGamesSizeScaledAndFollowsAMove) {
    const UINT dpi = GetParam(), to = dpi == 96 ? 120 : 96;
    Start();
    ASSERT_NE(OpenLook(), nullptr);
    HWND look = form->lookWindow()->hwnd();
    HWND status = GetDlgItem(look, gui::look::kStatus);
    RECT client, work, frame;
    GetClientRect(look, &client);
    GetWindowRect(look, &frame);
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    if (FrameSize(look, 2 * 4500, 2 * 3870 + 300, dpi).cy <= work.bottom - work.top) {
        EXPECT_EQ(client.right, Px(2 * 4500, dpi));
        EXPECT_EQ(client.bottom, Px(2 * 3870 + 300, dpi));
    } else {  // as large as the screen's work area lets it be
        EXPECT_EQ(frame.bottom - frame.top, work.bottom - work.top);
    }
    EXPECT_EQ(ClientRectOf(status).bottom - ClientRectOf(status).top, Px(300, dpi));
    EXPECT_EQ(FontOf(status).lfHeight, -Px(160, dpi));
    RECT now;
    GetWindowRect(look, &now);
    RECT suggested{now.left, now.top, now.left + MulDiv(now.right - now.left, to, dpi),
                   now.top + MulDiv(now.bottom - now.top, to, dpi)};
    fakeDpi = to;
    SendMessageW(look, WM_DPICHANGED, MAKEWPARAM(to, to), reinterpret_cast<LPARAM>(&suggested));
    Pump();
    GetWindowRect(look, &now);
    EXPECT_TRUE(EqualRect(&now, &suggested));
    GetClientRect(look, &client);
    EXPECT_EQ(form->lookWindow()->pixels().width(), client.right);
    EXPECT_EQ(form->lookWindow()->pixels().height(), client.bottom);
    EXPECT_EQ(ClientRectOf(status).bottom, client.bottom);
    EXPECT_EQ(ClientRectOf(status).bottom - ClientRectOf(status).top, Px(300, to));
    EXPECT_EQ(FontOf(status).lfHeight, -Px(160, to));
}

INSTANTIATE_TEST_SUITE_P(Scalings, DpiTableTest,
                         ::testing::Values(96u, 120u, 144u, 168u, 192u, 240u),
                         [](const ::testing::TestParamInfo<UINT>& param) {
                             return std::to_string(param.param) + "dpi";
                         });

TEST(TitlePictureTest, TakesTheShippedPictureThatCoversTheBoxAndScalesItOnce) {
    const std::pair<UINT, int> cases[] = {{96, 170},  {120, 255}, {144, 255}, {168, 340},
                                          {192, 340}, {240, 510}, {288, 510}, {336, 510}};
    for (auto [dpi, shippedWidth] : cases) {
        const SIZE box{Px(2550, dpi), Px(1080, dpi)};
        EXPECT_EQ(gui::TitlePictureFor(box).width, shippedWidth) << dpi << " DPI";
        HBITMAP picture = gui::MakeTitlePicture(box);
        ASSERT_NE(picture, nullptr) << dpi << " DPI";
        const Pixels pixels = PixelsOf(picture);
        EXPECT_EQ(pixels.width, box.cx) << dpi << " DPI";
        EXPECT_EQ(pixels.height, box.cy) << dpi << " DPI";
        DeleteObject(picture);
    }
}

// A shipped picture is drawn as it is; a scaled one is averaged, which makes colours that the
// shipped picture's palette does not have, where sampling would only pick its own.
TEST(TitlePictureTest, ScalesWithHalftoneQuality) {
    auto colours = [](UINT dpi) {
        HBITMAP picture = gui::MakeTitlePicture({Px(2550, dpi), Px(1080, dpi)});
        const Pixels pixels = PixelsOf(picture);
        DeleteObject(picture);
        return std::set<DWORD>(pixels.bgr.begin(), pixels.bgr.end()).size();
    };
    EXPECT_LE(colours(144), 256u);
    EXPECT_GT(colours(120), 256u);
}

HRESULT WINAPI MonitorAt168(HMONITOR, int type, UINT* x, UINT* y) {
    if (type != 0) return E_INVALIDARG;  // only the effective DPI is asked for
    *x = *y = 168;
    return S_OK;
}

class MonitorDpiTest : public WindowTest {};

TEST_F(MonitorDpiTest, BothWindowsTakeTheMonitorsDpiWhereTheWindowsIsNotKnown) {
    program.dpi().window = [](HWND window) {
        return wingui::WindowDpi(window, {nullptr, MonitorAt168});
    };
    Start();
    ExpectDesignedRectangles(form->hwnd(), 168);
    Click(kHelp);
    ASSERT_NE(form->helpWindow(), nullptr);
    ExpectHelpRectangles(form->helpWindow()->hwnd(), 168);
}

}  // namespace
}  // namespace corvane::testing
