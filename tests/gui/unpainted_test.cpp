// Every pixel of both windows is painted by someone: white put on the screen first is gone after
// a full redraw. On a desktop without composition an area nobody paints keeps what was there
// before; Wine's window surfaces start black, which hides it.
#include <gtest/gtest.h>

#include "gui/gui_test_support.h"
#include "wingui/gdi.h"

namespace corvane::testing {
namespace {
using namespace gui::form1;

// The window's client area as it stands on the screen, its children included.
Pixels OnScreen(HWND window) {
    RECT r;
    GetClientRect(window, &r);
    HDC screen = GetDCEx(window, nullptr, DCX_CACHE);
    const wingui::OwnedBitmap bitmap(CreateCompatibleBitmap(screen, r.right, r.bottom));
    {
        const wingui::MemoryDC dc(screen);
        const wingui::ScopedSelect into(dc.get(), bitmap.get());
        BitBlt(dc.get(), 0, 0, r.right, r.bottom, screen, 0, 0, SRCCOPY);
    }
    ReleaseDC(window, screen);
    return PixelsOf(bitmap.get());
}

// White over the window's client area: with `clipped`, as the window's own DC clips it (a
// frame's DC leaves out the controls above it); otherwise over its children as well.
void PaintWhite(HWND window, bool clipped) {
    RECT r;
    GetClientRect(window, &r);
    HDC dc = clipped ? GetDC(window) : GetDCEx(window, nullptr, DCX_CACHE);
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ReleaseDC(window, dc);
}

void FullRedraw(HWND window) {
    RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Pump();
}

int Differing(const Pixels& a, const Pixels& b) {
    int differing = 0;
    for (std::size_t i = 0; i < a.bgr.size() && i < b.bgr.size(); ++i)
        differing += a.bgr[i] != b.bgr[i];
    return differing;
}

// Paints white as `paint` does, redraws `window` whole and expects it as it was before.
template <class Paint>
void ExpectRedrawnWhole(HWND window, Paint paint, const char* what) {
    FullRedraw(window);
    const Pixels before = OnScreen(window);
    paint();
    ASSERT_GT(Differing(before, OnScreen(window)), 0) << what << ": the white did not show";
    FullRedraw(window);
    EXPECT_EQ(Differing(before, OnScreen(window)), 0) << what << ": pixels still white";
}

class UnpaintedTest : public WindowTest {};

TEST_F(UnpaintedTest, TheFramesPaintTheirWholeInside) {
    Start();
    for (int id : {kFrame1, kFrame2}) {
        ExpectRedrawnWhole(
            form->hwnd(), [&] { PaintWhite(Item(id), true); },
            id == kFrame1 ? "Voice Commands" : "Menu Options");
    }
    // A gap in each: between a slot label and its box, between Single Menu and Zarn Voices.
    const Pixels now = OnScreen(form->hwnd());
    for (POINT gap : {POINT{28, 98}, POINT{260, 124}}) {
        EXPECT_EQ(now.bgr[static_cast<std::size_t>(gap.y * now.width + gap.x)], 0u)
            << gap.x << "," << gap.y;
    }
}

TEST_F(UnpaintedTest, NoPixelOfEitherWindowKeepsWhatWasThereBefore) {
    MenuSelection stored;
    stored.mode = MenuMode::Single;
    WriteMenuFile(stored);  // every control enabled
    Start();
    ExpectRedrawnWhole(
        form->hwnd(), [&] { PaintWhite(form->hwnd(), false); }, "main window");
    Click(kHelp);
    ASSERT_NE(form->helpWindow(), nullptr);
    HWND help = form->helpWindow()->hwnd();
    ExpectRedrawnWhole(
        help, [&] { PaintWhite(help, false); }, "help window");
}

}  // namespace
}  // namespace corvane::testing
