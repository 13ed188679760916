// corvane.exe as a player runs it: started in a game folder, choices made, OK, both boxes
// answered; then started again to find the choices restored.
#include <windows.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "core/test_support.h"
#include "corvane_process.h"
#include "menufile/menu_writer.h"

namespace corvane::testing {
namespace {

TEST(CorvaneExe, WritesTheChosenMenuAndRestoresItOnTheNextStart) {
    ScratchFolder game;
    WriteBytes(game.path() / "SoF2MP.exe", "MZ");
    const std::pair<int, int> choices[] = {{1, 3}, {5, 20}, {10, 0}};
    const MenuSelection expected =
        SingleMenu(VoiceSet::Standard, {choices[0], choices[1], choices[2]}, false);
    {
        Corvane run(game.path());
        HWND form = run.WaitForWindow(kMainWindowClass);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(TextOf(form), L"Corvane");
        for (int id : {kOptMenu + 1, kOptVoice + 1, int{kChkTransparent}}) {
            SendMessageW(GetDlgItem(form, id), BM_CLICK, 0, 0);
        }
        for (auto [slot, position] : choices) Choose(form, slot, position);
        run.ApplyAndExit(form);
    }
    EXPECT_EQ(ReadBytes(game.path() / "base/mp/ui/ingame_radio.menu"), FormatMenuFile(expected));

    Corvane again(game.path());
    HWND form = again.WaitForWindow(kMainWindowClass);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(IsChecked(form, kOptMenu + 1));
    EXPECT_TRUE(IsChecked(form, kOptVoice + 1));
    EXPECT_TRUE(IsChecked(form, kChkTransparent)) << "never taken from the file";
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        EXPECT_EQ(SendMessageW(GetDlgItem(form, kCombo + slot), CB_GETCURSEL, 0, 0),
                  expected.slots[slot - 1].position)
            << slot;
    }
    PostMessageW(form, WM_CLOSE, 0, 0);
    DWORD code = 99;
    ASSERT_TRUE(again.Exited(code));
    EXPECT_EQ(code, 0u);
}

}  // namespace
}  // namespace corvane::testing
