// corvane.exe driven by the keyboard from outside: Tab moves the focus, Enter clicks the push
// button that holds the default role, and only OK ever touches the radio menu file.
#include <windows.h>
#include <gtest/gtest.h>

#include "core/test_support.h"
#include "gui/corvane_process.h"
#include "menufile/menu_writer.h"

namespace corvane::testing {
namespace {

HWND FocusOf(HWND form) {
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    return GetGUIThreadInfo(GetWindowThreadProcessId(form, nullptr), &info) ? info.hwndFocus
                                                                            : nullptr;
}

// A key as the keyboard gives it to the focused control.
void Press(HWND form, UINT key) {
    HWND focus = FocusOf(form);
    PostMessageW(focus, WM_KEYDOWN, key, 1);
    PostMessageW(focus, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
}

// Tab until the control has the focus; false when it never comes.
bool TabTo(HWND form, int id) {
    WaitFor([&] { return FocusOf(form) != nullptr; });
    for (int presses = 0; presses < 20; ++presses) {
        HWND focus = FocusOf(form);
        if (GetDlgCtrlID(focus) == id) return true;
        Press(form, VK_TAB);
        WaitFor([&] { return FocusOf(form) != focus; }, std::chrono::seconds(5));
    }
    return false;
}

class CorvaneKeys : public ::testing::Test {
protected:
    // A game folder with a menu file that OK, whatever the window holds, would rewrite.
    void SetUp() override {
        WriteBytes(game.path() / "SoF2MP.exe", "MZ");
        std::filesystem::create_directories(game.path() / "base/mp/ui");
        // OK writes it transparent: the window starts checked.
        original = FormatMenuFile(SingleMenu(VoiceSet::Zarn, {{1, 2}}, false));
        WriteBytes(game.path() / kMenuFile, original);
    }

    ScratchFolder game;
    std::string original;
};

TEST_F(CorvaneKeys, EnterOnExitEndsTheProgramWithNoBoxAndTheFileUntouched) {
    Corvane run(game.path());
    HWND form = run.WaitForWindow(kMainWindowClass);
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(TabTo(form, kExit));
    Press(form, VK_RETURN);
    DWORD code = 99;
    ASSERT_TRUE(run.Exited(code));
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(ReadBytes(game.path() / kMenuFile), original);
}

TEST_F(CorvaneKeys, EnterOnHelpOpensTheHelpWindow) {
    Corvane run(game.path());
    HWND form = run.WaitForWindow(kMainWindowClass);
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(TabTo(form, kHelp));
    Press(form, VK_RETURN);
    EXPECT_NE(run.WaitForWindow(L"Corvane.frmHelp", L"Help"), nullptr);
    EXPECT_EQ(run.Find(kMessageBoxClass), nullptr);
    EXPECT_EQ(ReadBytes(game.path() / kMenuFile), original);
}

TEST_F(CorvaneKeys, EnterInASlotBoxRunsOk) {
    Corvane run(game.path());
    HWND form = run.WaitForWindow(kMainWindowClass);
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(TabTo(form, kCombo + 1)) << "the first slot box has the focus at start";
    Press(form, VK_RETURN);
    HWND confirmation = run.WaitForWindow(kMessageBoxClass, L"Corvane");
    ASSERT_NE(confirmation, nullptr);
    EXPECT_EQ(run.Answer(confirmation), L"Radio Menu is now changed");
    HWND farewell = run.WaitForWindow(kMessageBoxClass, L"Exit");
    ASSERT_NE(farewell, nullptr);
    run.Answer(farewell);
    DWORD code = 99;
    ASSERT_TRUE(run.Exited(code));
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(ReadBytes(game.path() / kMenuFile),
              FormatMenuFile(SingleMenu(VoiceSet::Zarn, {{1, 2}})))
        << "rewritten with the choice restored, now transparent";
}

}  // namespace
}  // namespace corvane::testing
