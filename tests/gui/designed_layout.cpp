#include "gui/designed_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "gui/gui_test_support.h"
#include "gui/text_measure.h"
#include "windows/form1.h"
#include "windows/form1_design.h"
#include "windows/frm_help.h"

namespace corvane::testing {
namespace {

struct Box {
    int id;
    int left, top, width, height;  // twips, in the window's client area
};

// A label, option or check box whose text needs more room than its box has in the face the
// system gave may grow to the right, as far as the window's client area goes.
bool GrewForItsText(HWND control, const RECT& want, const RECT& got) {
    RECT client;
    GetClientRect(GetParent(control), &client);
    TextFit designed{};
    return got.left == want.left && got.top == want.top && got.bottom == want.bottom &&
           got.right > want.right && got.right <= client.right &&
           MeasureTextFit(control, designed, want.right - want.left) && !designed.fits();
}

bool Transcribed(const std::vector<Box>& boxes, int id) {
    return std::any_of(boxes.begin(), boxes.end(), [id](const Box& b) { return b.id == id; });
}

void ExpectBoxes(HWND window, const std::vector<Box>& boxes, int dpi) {
    auto px = [dpi](int twips) { return MulDiv(twips, dpi, 1440); };
    for (const Box& b : boxes) {
        const RECT want{px(b.left), px(b.top), px(b.left) + px(b.width), px(b.top) + px(b.height)};
        HWND control = GetDlgItem(window, b.id);
        const RECT got = ClientRectOf(control);
        EXPECT_TRUE(EqualRect(&got, &want) || GrewForItsText(control, want, got))
            << "control " << b.id << " at " << dpi << " DPI: " << got.left << "," << got.top << " "
            << got.right - got.left << "x" << got.bottom - got.top << " instead of " << want.left
            << "," << want.top << " " << want.right - want.left << "x" << want.bottom - want.top;
    }
}

}  // namespace

void ExpectDesignedRectangles(HWND form, int dpi) {
    using namespace gui::form1;
    // Controls in a frame are placed relative to it: Frame1 at (120, 1080), Frame2 at (3000, 1080).
    std::vector<Box> boxes = {
        {kImage2, 1185, 0, 2550, 1080},
        {kFrame1, 120, 1080, 2775, 3855},
        {kFrame2, 3000, 1080, 1815, 1815},
        {kOptMenu + 0, 3000 + 120, 1080 + 240, 1455, 255},
        {kOptMenu + 1, 3000 + 120, 1080 + 480, 1215, 255},
        {kChkTransparent, 3000 + 120, 1080 + 1440, 1215, 255},
        {kOptVoice + 0, 3120, 1920, 1095, 255},
        {kOptVoice + 1, 3120, 2160, 1575, 255},
        {kOk, 3000, 3120, 1815, 495},
        {kHelp, 3000, 3780, 1815, 495},
        {kExit, 3000, 4440, 1815, 495},
    };
    const int boxTops[] = {240, 600, 945, 1305, 1650, 2010, 2355, 2715, 3060, 3420};
    const int labelTops[] = {315, 675, 1020, 1380, 1725, 2085, 2430, 2790, 3135, 3495};
    for (int i = 0; i < kSlotCount; ++i) {
        boxes.push_back({kCombo + i + 1, 120 + 360, 1080 + boxTops[i], 2295, 345});
        boxes.push_back({kLabel + i + 1, 120 + 120, 1080 + labelTops[i], 120, 195});
    }
    // The transcription is the design restated apart from the code; it must cover all of it.
    for (const auto& control : kDesign) EXPECT_TRUE(Transcribed(boxes, control.id)) << control.id;
    ExpectBoxes(form, boxes, dpi);
    RECT client;
    GetClientRect(form, &client);
    EXPECT_EQ(client.right, MulDiv(4920, dpi, 1440));
    EXPECT_EQ(client.bottom, MulDiv(5040, dpi, 1440));
}

void ExpectHelpRectangles(HWND help, int dpi) {
    using namespace gui::help;
    const std::vector<Box> boxes = {
        {kTitle, 90, 120, 4965, 360},
        {kVersion, 240, 480, 1005, 225},
        {kLabel2, 90, 960, 4575, 495},
        {kDescription, 90, 1462, 4245, 210},
        {kLabel1, 90, 1680, 5055, 255},
        {kLabel7, 90, 1950, 5055, 600},
        // Below the note on the in-game look, 615 twips lower than designed.
        {kLabel4, 240, 2775, 255, 255},
        {kLabel5, 1200, 2775, 1215, 255},
        {kOk, 3240, 2895, 1260, 345},
        {kLabel6, 960, 3135, 1695, 255},
    };
    for (HWND child = GetWindow(help, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        EXPECT_TRUE(Transcribed(boxes, GetDlgCtrlID(child))) << GetDlgCtrlID(child);
    ExpectBoxes(help, boxes, dpi);
}

void ExpectHelpPlacement(HWND help, int dpi) {
    POINT origin{0, 0};
    ClientToScreen(help, &origin);
    EXPECT_EQ(origin.x, MulDiv(2340, dpi, 1440));
    EXPECT_EQ(origin.y, MulDiv(1935, dpi, 1440));
    RECT client;
    GetClientRect(help, &client);
    EXPECT_EQ(client.right, MulDiv(5175, dpi, 1440));
    EXPECT_EQ(client.bottom, MulDiv(2865 + 615, dpi, 1440));
    ExpectHelpRectangles(help, dpi);
}

}  // namespace corvane::testing
