// Both windows in a process that starts at 144 DPI (150 %): positions, fonts and the title
// picture all scaled by 1.5. Runs as gui_tests_144dpi, in a Wine prefix set to that DPI.
#include <gtest/gtest.h>

#include <string>

#include "gui/designed_layout.h"
#include "gui/gui_test_support.h"
#include "platform/wide_text_win.h"
#include "windows/frm_look.h"
#include "wingui/dpi.h"
#include "wingui/gdi.h"

namespace corvane::testing {
namespace {
using namespace gui::form1;
namespace help = gui::help;

constexpr int kDpi = 144;

int Px(int twips) { return MulDiv(twips, kDpi, 1440); }

class HighDpiTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        if (wingui::SystemDpi() != kDpi) GTEST_SKIP() << "needs a Wine prefix at 144 DPI";
    }

    // Started with a file to restore, as a returning player sees it.
    void StartRestored() {
        WriteMenuFile(SingleMenu(VoiceSet::Zarn, {{1, 63}, {10, 0}}));
        Start();
    }
    HWND OpenHelp() {
        Click(kHelp);
        return form->helpWindow() ? form->helpWindow()->hwnd() : nullptr;
    }
};

int CALLBACK NoteFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

// The designed dialog face: the newer outline one wherever Windows has it, as since Windows 2000.
const wchar_t* DesignedDialogFace() {
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(wanted.lfFaceName, L"Microsoft Sans Serif", LF_FACESIZE);
    bool found = false;
    EnumFontFamiliesExW(wingui::ScopedGetDC(nullptr).get(), &wanted, NoteFound,
                        reinterpret_cast<LPARAM>(&found), 0);
    return found ? L"Microsoft Sans Serif" : L"MS Sans Serif";
}

struct FontCase {
    int id;
    int points20;         // the designed size in twentieths of a point
    const wchar_t* face;  // null: not checked
    bool bold;
};

void ExpectFonts(HWND window, std::initializer_list<FontCase> cases) {
    for (const FontCase& c : cases) {
        HWND control = GetDlgItem(window, c.id);
        const LOGFONTW font = FontOf(control);
        EXPECT_EQ(font.lfHeight, -Px(c.points20)) << "control " << c.id;
        const RealizedFont realized = RealizedFontOf(control);
        const std::string got = "control " + std::to_string(c.id) + " drawn in " +
                                platform::Narrow(realized.face) + " " +
                                std::to_string(realized.emHeight) + " px";
        // Off by one where Wine rounds an outline font's leading.
        EXPECT_NEAR(realized.emHeight, Px(c.points20), 1)
            << got << (realized.outline ? "" : ", a raster font");
        if (c.face) {
            EXPECT_EQ(std::wstring(font.lfFaceName), c.face) << "control " << c.id;
        }
        EXPECT_EQ(font.lfWeight >= FW_BOLD, c.bold) << "control " << c.id;
    }
}

TEST_F(HighDpiTest, MainWindowStandsAtItsDesignedRectanglesTimesOneAndAHalf) {
    StartRestored();
    ASSERT_EQ(wingui::WindowDpi(form->hwnd()), static_cast<UINT>(kDpi));
    ExpectDesignedRectangles(form->hwnd(), kDpi);
    RECT client;
    GetClientRect(form->hwnd(), &client);
    EXPECT_EQ(client.right, 492);
    EXPECT_EQ(client.bottom, 504);
}

TEST_F(HighDpiTest, MainWindowFontsScale) {
    StartRestored();
    const wchar_t* dialog = DesignedDialogFace();
    ExpectFonts(form->hwnd(), {
                                  {kOptMenu + 0, 160, dialog, false},
                                  {kOptMenu + 1, 160, dialog, false},
                                  {kOptVoice + 0, 160, dialog, false},
                                  {kOptVoice + 1, 160, dialog, false},
                                  {kChkTransparent, 160, dialog, false},
                                  {kFrame1, 160, dialog, false},
                                  {kFrame2, 160, dialog, false},
                                  {kLabel + 1, 160, dialog, false},
                                  {kLabel + 10, 160, dialog, false},
                                  {kCombo + 1, 180, L"Times New Roman", false},
                                  {kCombo + 10, 180, L"Times New Roman", false},
                              });
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        EXPECT_EQ(SendMessageW(SlotBox(slot), CB_GETITEMHEIGHT, 0, 0), Px(255)) << slot;
    }
}

// 9.75 pt bold in whichever face scales: the 96-DPI "System" is a raster font.
TEST_F(HighDpiTest, ButtonCaptionsScale) {
    StartRestored();
    ExpectFonts(
        form->hwnd(),
        {{kOk, 195, nullptr, true}, {kHelp, 195, nullptr, true}, {kExit, 195, nullptr, true}});
}

TEST_F(HighDpiTest, TitlePictureIsTheOneAndAHalfTimesBitmapDrawnAtItsRectangle) {
    StartRestored();
    const auto title =
        reinterpret_cast<HBITMAP>(SendMessageW(Item(kImage2), STM_GETIMAGE, IMAGE_BITMAP, 0));
    ASSERT_NE(title, nullptr);
    const Pixels picture = PixelsOf(title);
    EXPECT_EQ(picture.width, 255);
    EXPECT_EQ(picture.height, 108);
    const Pixels painted = PaintedPixels(Item(kImage2));
    ASSERT_EQ(painted.width, picture.width);
    ASSERT_EQ(painted.height, picture.height);
    int differing = 0;
    for (std::size_t i = 0; i < picture.bgr.size(); ++i)
        differing += painted.bgr[i] != picture.bgr[i];
    EXPECT_EQ(differing, 0) << "pixels not as in the bitmap: stretched or moved";
}

TEST_F(HighDpiTest, HelpWindowStandsAtItsDesignedPlaceAndRectangles) {
    Start();
    HWND help = OpenHelp();
    ASSERT_NE(help, nullptr);
    ASSERT_EQ(wingui::WindowDpi(help), static_cast<UINT>(kDpi));
    ExpectHelpPlacement(help, kDpi);
}

TEST_F(HighDpiTest, HelpWindowFontsScale) {
    Start();
    HWND help = OpenHelp();
    ASSERT_NE(help, nullptr);
    const wchar_t* dialog = DesignedDialogFace();
    ExpectFonts(help, {
                          {help::kVersion, 160, dialog, false},
                          {help::kLabel2, 160, dialog, false},
                          {help::kLabel6, 160, dialog, false},
                          {help::kOk, 160, dialog, false},
                      });
    // Their sizes: TextFitTest.TheHelpTitlesInAStandInFaceTakeTheLargestSizeThatFits.
    EXPECT_EQ(std::wstring(FontOf(GetDlgItem(help, help::kTitle)).lfFaceName),
              FontOf(GetDlgItem(help, help::kLabel5)).lfFaceName);
}

TEST_F(HighDpiTest, TheLookOpensAtTwiceTheGamesSizeTimesOneAndAHalf) {
    StartRestored();
    ASSERT_NE(OpenLook(), nullptr);
    HWND look = form->lookWindow()->hwnd();
    ASSERT_EQ(wingui::WindowDpi(look), static_cast<UINT>(kDpi));
    RECT client;
    GetClientRect(look, &client);
    EXPECT_EQ(client.right, 900);
    EXPECT_EQ(client.bottom, 774 + Px(300));
    EXPECT_EQ(form->lookWindow()->pixels().width(), 900);
    EXPECT_EQ(form->lookWindow()->pixels().height(), 774 + Px(300));
    ExpectFonts(look, {{gui::look::kStatus, 160, DesignedDialogFace(), false},
                       {gui::look::kModsMenus, 160, DesignedDialogFace(), false}});
}

}  // namespace
}  // namespace corvane::testing
