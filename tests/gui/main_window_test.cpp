// The main window, driven in-process: start-up, options, slot boxes, keys, OK, Help and Exit.
#include <windows.h>
#include <commctrl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "gamefolder/apply_command.h"
#include "gui/designed_layout.h"
#include "gui/gui_test_support.h"
#include "menufile/menu_writer.h"
#include "wingui/dpi.h"

namespace corvane::testing {
namespace {
using namespace gui::form1;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr int kSlotControls[] = {
    kCombo + 1, kCombo + 2, kCombo + 3,  kCombo + 4,    kCombo + 5,    kCombo + 6,     kCombo + 7,
    kCombo + 8, kCombo + 9, kCombo + 10, kOptVoice + 0, kOptVoice + 1, kChkTransparent};

// The file holds the background item; slot 4 is empty.
MenuSelection StandardSelection() {
    return SingleMenu(VoiceSet::Standard,
                      {{1, 0}, {2, 20}, {3, 3}, {5, 7}, {6, 7}, {7, 1}, {8, 2}, {9, 5}, {10, 11}},
                      false);
}

// Slot 9 is empty.
MenuSelection ZarnSelection() {
    return SingleMenu(
        VoiceSet::Zarn,
        {{1, 63}, {2, 0}, {3, 10}, {4, 20}, {5, 30}, {6, 40}, {7, 50}, {8, 60}, {10, 5}});
}

class MainWindowTest : public WindowTest {
protected:
    int TitlePictureWidth() const {
        BITMAP title{};
        GetObjectW(
            reinterpret_cast<HBITMAP>(SendMessageW(Item(kImage2), STM_GETIMAGE, IMAGE_BITMAP, 0)),
            sizeof(title), &title);
        return title.bmWidth;
    }
    std::vector<int> Positions() const {
        std::vector<int> positions;
        for (int slot = 1; slot <= kSlotCount; ++slot) {
            positions.push_back(static_cast<int>(SendMessageW(SlotBox(slot), CB_GETCURSEL, 0, 0)));
        }
        return positions;
    }
    static std::vector<int> StoredPositions(const MenuSelection& stored) {
        std::vector<int> positions;
        for (const SlotChoice& slot : stored.slots) positions.push_back(slot.position);
        return positions;
    }
    std::vector<int> EnabledSlotControls() const {
        std::vector<int> enabled;
        for (int id : kSlotControls) {
            if (IsWindowEnabled(Item(id))) enabled.push_back(id);
        }
        return enabled;
    }
    void ExpectBoxesHold(VoiceSet set) const {
        for (int slot = 1; slot <= kSlotCount; ++slot) {
            EXPECT_EQ(EntriesOf(SlotBox(slot)), EntriesOf(set)) << "Combo(" << slot << ")";
        }
    }
    std::vector<int> AllSlotControls() const {
        return {std::begin(kSlotControls), std::end(kSlotControls)};
    }
};

TEST_F(MainWindowTest, StartsWithoutAFileInTheDesignStateWithTheZarnLists) {
    Start();
    EXPECT_EQ(TextOf(form->hwnd()), L"Corvane");
    EXPECT_TRUE(IsChecked(Item(kOptMenu + 0)));
    EXPECT_FALSE(IsChecked(Item(kOptMenu + 1)));
    EXPECT_TRUE(IsChecked(Item(kOptVoice + 0)));
    EXPECT_FALSE(IsChecked(Item(kOptVoice + 1)));
    EXPECT_TRUE(IsChecked(Item(kChkTransparent)));
    EXPECT_THAT(EnabledSlotControls(), IsEmpty());
    for (int id : {kOptMenu + 0, kOptMenu + 1, int{kOk}, int{kHelp}, int{kExit}}) {
        EXPECT_TRUE(IsWindowEnabled(Item(id))) << id;
    }
    ExpectBoxesHold(VoiceSet::Zarn);
    EXPECT_EQ(EntriesOf(SlotBox(1)).front(), L"Advance!");
    EXPECT_EQ(EntriesOf(SlotBox(1)).back(), L"You want some of this?");
    EXPECT_EQ(Positions(), std::vector<int>(kSlotCount, -1));
    for (int slot = 1; slot <= kSlotCount; ++slot) EXPECT_EQ(TextOf(SlotBox(slot)), L"");
    EXPECT_EQ(GetFocus(), Item(kOptMenu + 0));
    EXPECT_THAT(services.messages, IsEmpty());
    EXPECT_THAT(endings, IsEmpty());
}

TEST_F(MainWindowTest, ShowsTheDesignedCaptions) {
    Start();
    const std::pair<int, const wchar_t*> captions[] = {
        {kOptMenu + 0, L"&Multiple Menus"},
        {kOptMenu + 1, L"&Single Menu"},
        {kOptVoice + 0, L"&Zarn Voices"},
        {kOptVoice + 1, L"&Standard &Voices"},
        {kChkTransparent, L"&Transparent"},
        {kOk, L"OK"},
        {kHelp, L"&Help"},
        {kExit, L"E&xit"},
        {kFrame1, L"Voice Commands"},
        {kFrame2, L"Menu Options"},
        {kLabel + 1, L"1."},
        {kLabel + 9, L"9."},
        {kLabel + 10, L"0."},
    };
    for (auto [id, caption] : captions) EXPECT_EQ(TextOf(Item(id)), caption) << id;
}

TEST_F(MainWindowTest, PlacesEveryControlAtItsDesignedRectangleAt96Dpi) {
    Start();
    ASSERT_EQ(wingui::WindowDpi(form->hwnd()), 96u) << "the prefix must run at 96 DPI";
    ExpectDesignedRectangles(form->hwnd(), 96);
    RECT client;
    GetClientRect(form->hwnd(), &client);
    EXPECT_EQ(client.right, 328);
    EXPECT_EQ(client.bottom, 336);
}

TEST_F(MainWindowTest, LaysItselfOutAgainWhenTheDpiChanges) {
    Start();
    // The frame keeps this process's metrics; the client area grows by half.
    RECT frame;
    GetWindowRect(form->hwnd(), &frame);
    RECT suggested{frame.left, frame.top, frame.right + 164, frame.bottom + 168};
    SendMessageW(form->hwnd(), WM_DPICHANGED, MAKEWPARAM(144, 144),
                 reinterpret_cast<LPARAM>(&suggested));
    Pump();
    ExpectDesignedRectangles(form->hwnd(), 144);
    EXPECT_EQ(TitlePictureWidth(), 255) << "the 1.5x title picture";
}

// Under per-monitor DPI a window can open on a monitor whose scale is not the system's; no
// WM_DPICHANGED comes then, so the frame and the controls must both take the window's own.
TEST_F(MainWindowTest, OpensWholeWhereTheWindowsDpiIsNotTheSystems) {
    program.dpi().window = [](HWND) -> UINT { return 144; };
    WriteMenuFile(ZarnSelection());
    Start();
    ExpectDesignedRectangles(form->hwnd(), 144);
    EXPECT_EQ(TitlePictureWidth(), 255) << "the 1.5x title picture";
    RECT frame;
    GetWindowRect(form->hwnd(), &frame);
    EXPECT_NEAR((frame.left + frame.right) / 2, GetSystemMetrics(SM_CXSCREEN) / 2, 1) << "centred";

    Click(kHelp);
    ASSERT_NE(form->helpWindow(), nullptr);
    ExpectHelpPlacement(form->helpWindow()->hwnd(), 144);
}

TEST_F(MainWindowTest, ShowsTheDesignedColours) {
    Start();
    const COLORREF lightGrey = RGB(224, 224, 224), black = RGB(0, 0, 0);
    const std::tuple<int, COLORREF, COLORREF> cases[] = {
        {kOptMenu + 0, lightGrey, black},
        {kOptVoice + 1, lightGrey, black},
        {kChkTransparent, lightGrey, black},
        {kFrame1, lightGrey, black},
        {kFrame2, lightGrey, black},
        {kLabel + 1, RGB(255, 255, 255), black},
        {kLabel + 10, RGB(255, 255, 255), black},
        {kCombo + 1, lightGrey, RGB(64, 0, 0)},
    };
    for (auto [id, text, background] : cases) {
        const Colours colours = ColoursOf(Item(id));
        EXPECT_EQ(colours.text, text) << id;
        EXPECT_EQ(colours.background, background) << id;
    }
    EXPECT_EQ(ColoursOf(SlotBox(3), WM_CTLCOLORLISTBOX).background, RGB(64, 0, 0));
    for (int id : {kOk, kHelp, kExit})
        EXPECT_EQ(PaintedPixel(Item(id), 20, 10), RGB(128, 128, 128)) << id;
}

struct FileCase {
    const char* name;
    MenuSelection selection;
};

class StartWithFileTest : public MainWindowTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(StartWithFileTest, RestoresTheStoredSetAndSelectionsInSingleMenuMode) {
    const MenuSelection& stored = GetParam().selection;
    WriteMenuFile(stored);
    Start();
    EXPECT_FALSE(IsChecked(Item(kOptMenu + 0)));
    EXPECT_TRUE(IsChecked(Item(kOptMenu + 1)));
    const bool standard = stored.voiceSet == VoiceSet::Standard;
    EXPECT_EQ(IsChecked(Item(kOptVoice + 1)), standard);
    EXPECT_EQ(IsChecked(Item(kOptVoice + 0)), !standard);
    EXPECT_TRUE(IsChecked(Item(kChkTransparent))) << "never taken from the file";
    EXPECT_EQ(EnabledSlotControls(), AllSlotControls());
    ExpectBoxesHold(stored.voiceSet);
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        EXPECT_EQ(SendMessageW(SlotBox(slot), CB_GETCURSEL, 0, 0), stored.slots[slot - 1].position)
            << slot;
    }
    EXPECT_EQ(GetFocus(), SlotBox(1));
    EXPECT_THAT(services.messages, IsEmpty());
    // Read back unchanged, the window gives the same file.
    EXPECT_EQ(FormatMenuFile(form->ReadSelection()), FormatMenuFile([&] {
                  MenuSelection expected = stored;
                  expected.transparent = true;
                  return expected;
              }()));
}

INSTANTIATE_TEST_SUITE_P(Files, StartWithFileTest,
                         ::testing::Values(FileCase{"Standard", StandardSelection()},
                                           FileCase{"Zarn", ZarnSelection()}),
                         [](const ::testing::TestParamInfo<FileCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(MainWindowTest, FramesPaintTheirCaptionsInLightGrey) {
    Start();
    for (int id : {kFrame1, kFrame2}) {
        const Pixels pixels = PaintedPixels(Item(id));
        int captionPixels = 0;
        for (int y = 0; y < 12 && y < pixels.height; ++y) {
            for (int x = 0; x < pixels.width; ++x) {
                captionPixels += (pixels.bgr[y * pixels.width + x] & 0xFFFFFF) == 0xE0E0E0;
            }
        }
        EXPECT_GT(captionPixels, 20) << id;
    }
}

TEST_F(MainWindowTest, ControlsCarryTheirTooltipsAndTheMouseShowsThem) {
    WriteMenuFile(StandardSelection());  // the slot controls are enabled
    Start();
    HWND tips = static_cast<HWND>(GetPropW(form->hwnd(), L"Corvane.Tooltips"));
    ASSERT_TRUE(tips);
    const std::pair<int, const wchar_t*> cases[] = {
        {kCombo + 1, L"Select voice commands"},
        {kCombo + 10, L"Select voice commands"},
        {kOptMenu + 0,
         L"Use all the voice commands through multiple menus (only works if server has this mod)"},
        {kOptMenu + 1, L"Use 10 voice commands from a single menu (always works)"},
        {kOptVoice + 0,
         L"Use the Zarn voice commands  (only works if other players have this mod)"},
        {kOptVoice + 1, L"Use the standard voices only (always works)"},
        {kChkTransparent, L"Make the radio menu transparent"},
    };
    for (auto [id, text] : cases) {
        wchar_t buffer[128] = {};
        TOOLINFOW tool{};
        tool.cbSize = sizeof(tool);
        tool.hwnd = form->hwnd();
        tool.uId = reinterpret_cast<UINT_PTR>(Item(id));
        tool.lpszText = buffer;
        SendMessageW(tips, TTM_GETTEXTW, 128, reinterpret_cast<LPARAM>(&tool));
        EXPECT_STREQ(buffer, text) << id;
    }
    HWND box = SlotBox(3);
    RECT r;
    GetWindowRect(box, &r);
    SetCursorPos(r.left + 10, r.top + 5);
    PostMessageW(box, WM_MOUSEMOVE, 0, MAKELPARAM(10, 5));
    EXPECT_TRUE(PumpUntil([&] { return IsWindowVisible(tips) != FALSE; }));
}

TEST_F(MainWindowTest, MenuModeSwitchesTheSlotControlsAndKeepsEveryChoice) {
    WriteMenuFile(StandardSelection());
    Start();
    Click(kChkTransparent);
    Click(kOptMenu + 0);
    EXPECT_TRUE(IsChecked(Item(kOptMenu + 0)));
    EXPECT_THAT(EnabledSlotControls(), IsEmpty());
    EXPECT_TRUE(IsChecked(Item(kOptVoice + 1))) << "the other group is untouched";
    Click(kOptMenu + 1);
    EXPECT_EQ(EnabledSlotControls(), AllSlotControls());
    EXPECT_EQ(Positions(), StoredPositions(StandardSelection()));
    EXPECT_TRUE(IsChecked(Item(kOptVoice + 1)));
    EXPECT_FALSE(IsChecked(Item(kChkTransparent)));
    ExpectBoxesHold(VoiceSet::Standard);
}

TEST_F(MainWindowTest, ChangingTheVoiceSetRefillsAndClearsEveryBox) {
    WriteMenuFile(StandardSelection());
    Start();
    Choose(1, 0);  // "Advance!" is in both sets
    Click(kOptVoice + 0);
    EXPECT_TRUE(IsChecked(Item(kOptVoice + 0)));
    EXPECT_FALSE(IsChecked(Item(kOptVoice + 1)));
    EXPECT_TRUE(IsChecked(Item(kOptMenu + 1))) << "the other group is untouched";
    ExpectBoxesHold(VoiceSet::Zarn);
    EXPECT_EQ(Positions(), std::vector<int>(kSlotCount, -1));
    Choose(2, 4);
    Click(kOptVoice + 0);  // already selected: the choices stay
    EXPECT_EQ(SendMessageW(SlotBox(2), CB_GETCURSEL, 0, 0), 4);
    Click(kOptVoice + 1);
    ExpectBoxesHold(VoiceSet::Standard);
    EXPECT_EQ(Positions(), std::vector<int>(kSlotCount, -1));
}

TEST_F(MainWindowTest, SlotBoxesTakeNoTypedText) {
    WriteMenuFile(StandardSelection());
    Start();
    SetFocus(SlotBox(4));
    for (wchar_t c : std::wstring(L"xyz!")) {
        PostMessageW(SlotBox(4), WM_CHAR, c, 1);
        Pump();
    }
    const std::wstring text = TextOf(SlotBox(4));
    const auto entries = EntriesOf(VoiceSet::Standard);
    EXPECT_TRUE(text.empty() || std::find(entries.begin(), entries.end(), text) != entries.end())
        << text;
    EXPECT_EQ(GetWindowLongW(SlotBox(4), GWL_STYLE) & 3, CBS_DROPDOWNLIST);
}

// Tab enters an option group at its selected option, as in a dialog.
TEST_F(MainWindowTest, TabVisitsTheControlsInDesignedOrder) {
    WriteMenuFile(StandardSelection());
    Start();
    std::vector<int> order{GetDlgCtrlID(GetFocus())};
    for (int i = 0; i < 16; ++i) {
        Press(VK_TAB);
        order.push_back(GetDlgCtrlID(GetFocus()));
    }
    std::vector<int> expected;
    for (int slot = 1; slot <= kSlotCount; ++slot) expected.push_back(kCombo + slot);
    for (int id : {kOptMenu + 1, kOptVoice + 1, int{kChkTransparent}, int{kOk}, int{kHelp},
                   int{kExit}, kCombo + 1}) {
        expected.push_back(id);
    }
    EXPECT_EQ(order, expected);
    Click(kOptMenu + 0);
    EXPECT_EQ(GetNextDlgTabItem(form->hwnd(), Item(kOptMenu + 0), FALSE), Item(kOk))
        << "disabled controls are passed over";
    EXPECT_EQ(GetNextDlgTabItem(form->hwnd(), Item(kExit), FALSE), Item(kOptMenu + 0));
}

TEST_F(MainWindowTest, ArrowKeysMoveWithinAnOptionGroupOnly) {
    Start();
    Press(VK_DOWN);
    EXPECT_EQ(GetFocus(), Item(kOptMenu + 1));
    EXPECT_TRUE(IsChecked(Item(kOptMenu + 1)));
    EXPECT_EQ(EnabledSlotControls(), AllSlotControls()) << "the click handler ran";
    Press(VK_DOWN);
    EXPECT_EQ(GetFocus(), Item(kOptMenu + 0)) << "the group wraps round";
    EXPECT_TRUE(IsChecked(Item(kOptMenu + 0)));
    EXPECT_TRUE(IsChecked(Item(kOptVoice + 0))) << "the voice group is untouched";
}

TEST_F(MainWindowTest, AccessKeysClickTheirControls) {
    Start();
    PressAccessKey(L's');
    EXPECT_TRUE(IsChecked(Item(kOptMenu + 1)));
    EXPECT_EQ(EnabledSlotControls(), AllSlotControls());
    PressAccessKey(L't');
    EXPECT_FALSE(IsChecked(Item(kChkTransparent)));
    PressAccessKey(L'm');
    EXPECT_TRUE(IsChecked(Item(kOptMenu + 0)));
    EXPECT_THAT(EnabledSlotControls(), IsEmpty());
    PressAccessKey(L'h');
    EXPECT_EQ(ThreadWindows(L"Corvane.frmHelp").size(), 1u);
}

enum class Ran { Ok, Help, Exit };

struct KeyCase {
    const char* name;
    int focus;  // the control that has the focus
    UINT key;
    Ran ran;  // whose action the key runs
};

class KeyOnFocusTest : public MainWindowTest, public ::testing::WithParamInterface<KeyCase> {};

// Enter clicks the focused push button, else the default button OK; Space clicks a focused button.
TEST_P(KeyOnFocusTest, RunsTheActionOfTheButtonThatHoldsTheRole) {
    const KeyCase& c = GetParam();
    WriteMenuFile(StandardSelection());  // every control enabled
    Start();  // no SoF2MP.exe: OK's action is the error box, and the window stays
    SetFocus(Item(c.focus));
    Pump();
    Press(c.key);
    const std::vector<Message> none;
    const std::vector<Message> error{{"Error! Place this program in SoFII folder", 0, "Corvane"}};
    EXPECT_EQ(services.messages, c.ran == Ran::Ok ? error : none);
    EXPECT_EQ(ThreadWindows(L"Corvane.frmHelp").size(), c.ran == Ran::Help ? 1u : 0u);
    EXPECT_EQ(form->hwnd() == nullptr, c.ran == Ran::Exit);
    EXPECT_EQ(endings, c.ran == Ran::Exit ? std::vector<int>{0} : std::vector<int>{});
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyOnFocusTest,
    ::testing::Values(KeyCase{"EnterInASlotBox", kCombo + 3, VK_RETURN, Ran::Ok},
                      KeyCase{"EnterOnAMenuOption", kOptMenu + 1, VK_RETURN, Ran::Ok},
                      KeyCase{"EnterOnAVoiceOption", kOptVoice + 1, VK_RETURN, Ran::Ok},
                      KeyCase{"EnterOnTheCheckBox", kChkTransparent, VK_RETURN, Ran::Ok},
                      KeyCase{"EnterOnOk", kOk, VK_RETURN, Ran::Ok},
                      KeyCase{"EnterOnHelp", kHelp, VK_RETURN, Ran::Help},
                      KeyCase{"EnterOnExit", kExit, VK_RETURN, Ran::Exit},
                      KeyCase{"SpaceOnOk", kOk, VK_SPACE, Ran::Ok},
                      KeyCase{"SpaceOnHelp", kHelp, VK_SPACE, Ran::Help},
                      KeyCase{"SpaceOnExit", kExit, VK_SPACE, Ran::Exit}),
    [](const ::testing::TestParamInfo<KeyCase>& param) { return std::string(param.param.name); });

TEST_F(MainWindowTest, TheDefaultRoleAndItsBorderFollowTheFocus) {
    Start();
    auto holders = [&] {
        std::vector<int> found;
        for (int id : {int{kOk}, int{kHelp}, int{kExit}}) {
            const bool bordered = PaintedPixel(Item(id), 0, 0) == RGB(224, 224, 224);
            const bool role = SendMessageW(Item(id), WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON;
            EXPECT_EQ(bordered, role) << id;
            if (role) found.push_back(id);
        }
        return found;
    };
    EXPECT_THAT(holders(), ElementsAre(kOk));
    for (int id : {int{kExit}, int{kHelp}}) {
        SetFocus(Item(id));
        Pump();
        EXPECT_THAT(holders(), ElementsAre(id));
        EXPECT_EQ(
            SendMessageW(Item(kOk), WM_GETDLGCODE, 0, 0) & (DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON),
            DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
    }
    SetFocus(Item(kOptMenu + 0));
    Pump();
    EXPECT_THAT(holders(), ElementsAre(kOk)) << "back to the default button";
    EXPECT_EQ(GetWindowLongW(Item(kOk), GWL_STYLE) & BS_TYPEMASK, BS_OWNERDRAW);
}

TEST_F(MainWindowTest, EscClicksExitAndTheProgramEnds) {
    Start();
    Press(VK_ESCAPE);
    EXPECT_EQ(form->hwnd(), nullptr);
    EXPECT_THAT(endings, ElementsAre(0));
    EXPECT_THAT(services.messages, IsEmpty());
}

TEST_F(MainWindowTest, OkWritesTheChosenMenuConfirmsAndUnloads) {
    WriteGameMarker();
    Start();
    Click(kOptMenu + 1);
    Click(kOptVoice + 1);
    Click(kChkTransparent);
    Choose(1, 20);
    Choose(10, 0);
    Click(kOk);
    EXPECT_EQ(ReadBytes(folder.path() / "base/mp/ui/ingame_radio.menu"),
              FormatMenuFile(SingleMenu(VoiceSet::Standard, {{1, 20}, {10, 0}}, false)));
    EXPECT_THAT(services.messages,
                ElementsAre(Message{"Radio Menu is now changed", 0, "Corvane"},
                            Message{std::string("Visit ") + kMakersWebSite, 64, "Exit"}));
    EXPECT_EQ(form->hwnd(), nullptr);
    EXPECT_THAT(endings, ElementsAre(0));
}

TEST_F(MainWindowTest, OkInMultipleMenusModeRemovesTheFile) {
    WriteGameMarker();
    WriteMenuFile(ZarnSelection());
    Start();
    Click(kOptMenu + 0);
    Click(kOk);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "base/mp/ui/ingame_radio.menu"));
    EXPECT_EQ(services.messages.size(), 2u);
    EXPECT_EQ(form->hwnd(), nullptr);
}

TEST_F(MainWindowTest, OkOutsideTheGameFolderKeepsTheWindowAsItWas) {
    WriteMenuFile(StandardSelection());
    Start();
    const std::vector<int> before = Positions();
    Click(kOk);
    EXPECT_THAT(services.messages,
                ElementsAre(Message{"Error! Place this program in SoFII folder", 0, "Corvane"}));
    EXPECT_TRUE(IsWindow(form->hwnd()));
    EXPECT_EQ(Positions(), before);
    EXPECT_EQ(ReadBytes(folder.path() / "base/mp/ui/ingame_radio.menu"),
              FormatMenuFile(StandardSelection()));
    EXPECT_THAT(endings, IsEmpty());
}

TEST_F(MainWindowTest, AFileThatCannotBeWrittenIsReportedAndEndsTheProgram) {
    WriteGameMarker();
    WriteMenuFile(StandardSelection());
    const auto file = folder.path() / "base/mp/ui/ingame_radio.menu";
    std::filesystem::permissions(file, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    Start();
    Click(kOk);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_THAT(services.messages[0].prompt,
                ::testing::StartsWith("Could not write base\\mp\\ui\\ingame_radio.menu: Access"));
    EXPECT_EQ(form->hwnd(), nullptr);
    EXPECT_THAT(endings, ElementsAre(1));
}

// One Enter too many after the box must not replace a file that was never read.
TEST_F(MainWindowTest, AFileThatCannotBeReadIsReportedAndEndsTheProgramWithTheFileUntouched) {
    WriteGameMarker();
    WriteMenuFile(ZarnSelection());
    const auto file = folder.path() / "base/mp/ui/ingame_radio.menu";
    const std::string bytes = ReadBytes(file);
    HANDLE lock = CreateFileW(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    Start();
    CloseHandle(lock);
    ASSERT_EQ(services.messages.size(), 1u);
    EXPECT_THAT(services.messages[0].prompt,
                ::testing::StartsWith("Could not open base\\mp\\ui\\ingame_radio.menu"));
    EXPECT_EQ(form->hwnd(), nullptr);
    EXPECT_THAT(endings, ElementsAre(1));
    Pump();
    EXPECT_EQ(ReadBytes(file), bytes);
}

TEST_F(MainWindowTest, HelpOpensOneWindowAndBringsItForward) {
    Start();
    Click(kHelp);
    const auto opened = ThreadWindows(L"Corvane.frmHelp");
    ASSERT_EQ(opened.size(), 1u);
    SetActiveWindow(form->hwnd());
    Pump();
    ASSERT_EQ(GetActiveWindow(), form->hwnd());
    Click(kHelp);
    EXPECT_EQ(ThreadWindows(L"Corvane.frmHelp"), opened);
    EXPECT_EQ(GetActiveWindow(), opened[0]);
    EXPECT_TRUE(IsWindowEnabled(form->hwnd())) << "modeless";
}

TEST_F(MainWindowTest, ExitWithHelpOpenEndsTheProgramOnlyWhenHelpCloses) {
    Start();
    Click(kHelp);
    Click(kExit);
    EXPECT_EQ(form->hwnd(), nullptr);
    EXPECT_THAT(endings, IsEmpty());
    ASSERT_NE(form->helpWindow(), nullptr);
    SendMessageW(form->helpWindow()->hwnd(), WM_CLOSE, 0, 0);
    Pump();
    EXPECT_THAT(endings, ElementsAre(0));
}

}  // namespace
}  // namespace corvane::testing
