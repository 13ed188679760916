// The help window: its fixed design, its place, no taskbar button, and the ways it closes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "gui/designed_layout.h"
#include "gui/gui_test_support.h"
#include "windows/frm_help.h"

namespace corvane::testing {
namespace {
using namespace gui::help;

class HelpWindowTest : public WindowTest {
protected:
    HWND OpenHelp() {
        Start();
        Click(gui::form1::kHelp);
        return form->helpWindow() ? form->helpWindow()->hwnd() : nullptr;
    }
};

TEST_F(HelpWindowTest, ShowsItsFixedTextsInTheirColours) {
    HWND help = OpenHelp();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(TextOf(help), L"Help");
    const COLORREF white = RGB(255, 255, 255), darkRed = RGB(128, 0, 0);
    const std::tuple<int, const wchar_t*, COLORREF> cases[] = {
        {kTitle, L"Corvane and Voice Pack", darkRed},
        {kVersion, L"Version: 2.00", white},
        {kLabel2,
         L"Corvane finds the game by itself, or run it from the main SoF2 folder. Usually: "
         L"C:\\Program Files\\Soldier of Fortune II - Double Helix\\",
         white},
        {kDescription, L"The multiple menus will only work if the server has this mod.", white},
        {kLabel1, L"The Zarn voice commands  will only work if other players have this mod.",
         white},
        {kLabel7,
         L"Ctrl+L or In-game look in the main window's window menu (Alt+Space) shows the radio "
         L"menu as the game draws it.",
         white},
        {kLabel4, L"by: ", white},
        {kLabel5, L"Zarn-Tobrek", darkRed},
        {kLabel6, L" zarn@corvane.test", RGB(0, 0, 255)},
    };
    for (auto [id, text, colour] : cases) {
        HWND label = GetDlgItem(help, id);
        EXPECT_EQ(TextOf(label), text) << id;
        const Colours colours = ColoursOf(label);
        EXPECT_EQ(colours.text, colour) << id;
        EXPECT_EQ(colours.background, RGB(0, 0, 0)) << id;
    }
    EXPECT_EQ(TextOf(GetDlgItem(help, kOk)), L"OK");
    EXPECT_EQ(PaintedPixel(GetDlgItem(help, kOk), 10, 5), RGB(128, 128, 128));
    EXPECT_EQ(GetFocus(), GetDlgItem(help, kOk));
}

TEST_F(HelpWindowTest, StandsWhereItsDesignPutsItAt96Dpi) {
    HWND help = OpenHelp();
    ASSERT_NE(help, nullptr);
    ExpectHelpPlacement(help, 96);
}

TEST_F(HelpWindowTest, HasNoTaskbarButtonAndNoOwnerTheUserSees) {
    HWND help = OpenHelp();
    ASSERT_NE(help, nullptr);
    HWND owner = GetWindow(help, GW_OWNER);
    ASSERT_NE(owner, nullptr) << "an unowned window would get a taskbar button";
    EXPECT_NE(owner, form->hwnd());
    EXPECT_FALSE(IsWindowVisible(owner));
    const LONG exStyle = GetWindowLongW(help, GWL_EXSTYLE);
    EXPECT_FALSE(exStyle & WS_EX_APPWINDOW);
    EXPECT_FALSE(exStyle & WS_EX_TOOLWINDOW);
    const LONG style = GetWindowLongW(help, GWL_STYLE);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_FALSE(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
}

enum class CloseBy { Click, Enter, Escape, CloseBox };

class HelpClosesTest : public HelpWindowTest, public ::testing::WithParamInterface<CloseBy> {};

TEST_P(HelpClosesTest, AndTheMainWindowCarriesOn) {
    HWND help = OpenHelp();
    ASSERT_NE(help, nullptr);
    switch (GetParam()) {
        case CloseBy::Click:
            Click(GetDlgItem(help, kOk));
            break;
        case CloseBy::Enter:
            Press(VK_RETURN);
            break;
        case CloseBy::Escape:
            Press(VK_ESCAPE);
            break;
        case CloseBy::CloseBox:
            SendMessageW(help, WM_SYSCOMMAND, SC_CLOSE, 0);
            Pump();
            break;
    }
    EXPECT_FALSE(IsWindow(help));
    EXPECT_EQ(form->helpWindow(), nullptr);
    EXPECT_TRUE(IsWindow(form->hwnd()));
    EXPECT_TRUE(::testing::Matches(::testing::IsEmpty())(endings));
    Click(gui::form1::kHelp);
    EXPECT_EQ(ThreadWindows(L"Corvane.frmHelp").size(), 1u) << "opens afresh";
}

INSTANTIATE_TEST_SUITE_P(Ways, HelpClosesTest,
                         ::testing::Values(CloseBy::Click, CloseBy::Enter, CloseBy::Escape,
                                           CloseBy::CloseBox));

}  // namespace
}  // namespace corvane::testing
