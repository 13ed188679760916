// No text of either window is cut, at the screen's DPI, in whichever face the system gave.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "gui/gui_test_support.h"
#include "gui/text_measure.h"
#include "platform/wide_text_win.h"
#include "windows/frm_help.h"
#include "windows/frm_look.h"
#include "wingui/dpi.h"
#include "wingui/gdi.h"

namespace corvane::testing {
namespace {

BOOL CALLBACK Collect(HWND child, LPARAM list) {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
    return TRUE;
}

// Every text fits its control; `expected` names the controls that must have been measured.
void ExpectEveryTextFits(HWND window, std::vector<int> expected) {
    std::vector<HWND> children;
    EnumChildWindows(window, Collect, reinterpret_cast<LPARAM>(&children));
    std::vector<int> measured;
    for (HWND child : children) {
        TextFit fit{};
        if (!MeasureTextFit(child, fit)) continue;
        measured.push_back(GetDlgCtrlID(child));
        EXPECT_TRUE(fit.fits()) << "\"" << platform::Narrow(TextOf(child)) << "\" (control "
                                << GetDlgCtrlID(child) << ") needs " << fit.need.cx << "x"
                                << fit.need.cy << " px and has " << fit.room.cx << "x"
                                << fit.room.cy << " at " << wingui::WindowDpi(window) << " DPI in "
                                << platform::Narrow(RealizedFontOf(child).face);
    }
    std::sort(measured.begin(), measured.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(measured, expected) << "every text-bearing control measured";
}

class TextFitTest : public WindowTest {};

TEST_F(TextFitTest, NoTextOfTheMainWindowIsCut) {
    using namespace gui::form1;
    WriteMenuFile(SingleMenu(VoiceSet::Zarn, {}));
    Start();
    std::vector<int> texts = {kOptMenu + 0,    kOptMenu + 1, kOptVoice + 0, kOptVoice + 1,
                              kChkTransparent, kFrame1,      kFrame2,       kOk,
                              kHelp,           kExit};
    for (int slot = 1; slot <= kSlotCount; ++slot) texts.push_back(kLabel + slot);
    ExpectEveryTextFits(form->hwnd(), texts);
}

TEST_F(TextFitTest, NoTextOfTheHelpWindowIsCut) {
    using namespace gui::help;
    Start();
    Click(gui::form1::kHelp);
    ASSERT_NE(form->helpWindow(), nullptr);
    ExpectEveryTextFits(form->helpWindow()->hwnd(),
                        {kTitle, kVersion, kLabel2, kDescription, kLabel1, kLabel7, kLabel4,
                         kLabel5, kOk, kLabel6});
}

TEST_F(TextFitTest, NoTextOfTheLookIsCut) {
    Start();  // Multiple Menus: the look says what applies instead
    ASSERT_NE(OpenLook(), nullptr);
    form->lookWindow()->SetStatus("gfx/menus/ingame/background: not in the game's files");
    ExpectEveryTextFits(form->lookWindow()->hwnd(), {gui::look::kModsMenus, gui::look::kStatus});
}

// Where a face stands in for the designed one, the help window's two titles take the largest
// size up to the designed one at which their text fits: one pixel more would not.
TEST_F(TextFitTest, TheHelpTitlesInAStandInFaceTakeTheLargestSizeThatFits) {
    using namespace gui::help;
    Start();
    Click(gui::form1::kHelp);
    ASSERT_NE(form->helpWindow(), nullptr);
    HWND help = form->helpWindow()->hwnd();
    const int dpi = static_cast<int>(wingui::WindowDpi(help));
    const struct {
        int id;
        int points20;
        UINT format;
    } titles[] = {{kTitle, 360, DT_WORDBREAK | DT_NOPREFIX}, {kLabel5, 285, DT_NOPREFIX}};
    for (const auto& title : titles) {
        HWND control = GetDlgItem(help, title.id);
        const LOGFONTW font = FontOf(control);
        const int designed = MulDiv(title.points20, dpi, 1440);
        const std::wstring face = font.lfFaceName;
        if (face == L"Abaddon\u2122") {
            EXPECT_EQ(font.lfHeight, -designed) << title.id;
            continue;
        }
        EXPECT_EQ(face, L"Times New Roman") << title.id;
        const int height = -font.lfHeight;
        ASSERT_GT(height, 0) << title.id;
        ASSERT_LE(height, designed) << title.id;
        RECT room;
        GetClientRect(control, &room);
        auto fits = [&](int pixels) {
            LOGFONTW sized = font;
            sized.lfHeight = -pixels;
            const wingui::OwnedFont made(CreateFontIndirectW(&sized));
            const wingui::ScopedGetDC dc(control);
            const wingui::ScopedSelect selected(dc.get(), made.get());
            RECT need{0, 0, room.right, 0};
            DrawTextW(dc.get(), TextOf(control).c_str(), -1, &need, title.format | DT_CALCRECT);
            return need.right <= room.right && need.bottom <= room.bottom;
        };
        EXPECT_TRUE(fits(height)) << title.id << " at " << height << " px, " << dpi << " DPI";
        if (height < designed) {
            EXPECT_FALSE(fits(height + 1))
                << title.id << " would fit at " << height + 1 << " px, " << dpi << " DPI";
        }
    }
}

}  // namespace
}  // namespace corvane::testing
