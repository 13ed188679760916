// Multiple Menus puts the radio menu aside, and the next start brings the ten back.
#include <windows.h>
#include <commctrl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "gamefolder/apply_command.h"
#include "gui/gui_test_support.h"
#include "menufile/menu_writer.h"
#include "platform/wide_text_win.h"

namespace corvane::testing {
namespace {
using namespace gui::form1;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

const Message kConfirmation{"Radio Menu is now changed", 0, "Corvane"};

class PutAsideTest : public WindowTest {
protected:
    std::filesystem::path Menu() const { return folder.path() / "base/mp/ui/ingame_radio.menu"; }
    std::filesystem::path PutAside() const { return Menu().concat(".bak"); }
    std::vector<int> Positions() const {
        std::vector<int> positions;
        for (int slot = 1; slot <= kSlotCount; ++slot) {
            positions.push_back(static_cast<int>(SendMessageW(SlotBox(slot), CB_GETCURSEL, 0, 0)));
        }
        return positions;
    }
    bool SlotBoxesEnabled() const {
        for (int slot = 1; slot <= kSlotCount; ++slot) {
            if (!IsWindowEnabled(SlotBox(slot))) return false;
        }
        return true;
    }
    void Ok() {
        Click(kOk);
        ASSERT_EQ(form->hwnd(), nullptr) << "OK ends the window";
    }
};

TEST_F(PutAsideTest, TheTenSurviveMultipleMenusAndComeBackForSingleMenu) {
    const struct {
        VoiceSet set;
        std::vector<int> positions;
    } cases[] = {
        {VoiceSet::Standard, {0, 20, 3, -1, 7, 7, 1, 2, 5, 11}},
        {VoiceSet::Zarn, {63, 0, 10, 20, 30, 40, 50, 60, -1, 5}},
    };
    WriteGameMarker();
    for (const auto& c : cases) {
        std::filesystem::remove(PutAside());
        const bool standard = c.set == VoiceSet::Standard;
        // A player's first run: Single Menu, a set and ten commands.
        Start();
        Click(kOptMenu + 1);
        Click(kOptVoice + (standard ? 1 : 0));
        for (int slot = 1; slot <= kSlotCount; ++slot) {
            if (c.positions[slot - 1] >= 0) Choose(slot, c.positions[slot - 1]);
        }
        Ok();
        const std::string first = ReadBytes(Menu());
        // Then Multiple Menus for a server that runs the mod.
        Start();
        Click(kOptMenu + 0);
        Ok();
        EXPECT_FALSE(std::filesystem::exists(Menu()));
        EXPECT_EQ(ReadBytes(PutAside()), first);
        // Back again: the ten are there, and Single Menu writes them.
        Start();
        EXPECT_TRUE(IsChecked(Item(kOptMenu + 0)));
        EXPECT_FALSE(SlotBoxesEnabled()) << "the game has no menu file now";
        EXPECT_EQ(IsChecked(Item(kOptVoice + 1)), standard);
        EXPECT_EQ(EntriesOf(SlotBox(1)), EntriesOf(c.set));
        EXPECT_EQ(Positions(), c.positions);
        Click(kOptMenu + 1);
        EXPECT_TRUE(SlotBoxesEnabled());
        EXPECT_EQ(Positions(), c.positions);
        Ok();
        EXPECT_EQ(ReadBytes(Menu()), first);
        EXPECT_EQ(ReadBytes(PutAside()), first) << "left alone by Single Menu";
    }
    EXPECT_THAT(endings, ElementsAre(0, 0, 0, 0, 0, 0));
}

TEST_F(PutAsideTest, TheMenuFileWinsOverAnEarlierCopy) {
    const MenuSelection zarn = SingleMenu(VoiceSet::Zarn, {{1, 63}});
    const MenuSelection standard = SingleMenu(VoiceSet::Standard, {{5, 1}});
    WriteMenuFile(zarn);
    WriteBytes(PutAside(), FormatMenuFile(standard));
    Start();
    EXPECT_TRUE(IsChecked(Item(kOptMenu + 1)));
    EXPECT_TRUE(IsChecked(Item(kOptVoice + 0)));
    EXPECT_EQ(Positions(), (std::vector<int>{63, -1, -1, -1, -1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(ReadBytes(PutAside()), FormatMenuFile(standard));
}

TEST_F(PutAsideTest, ACopyThatCannotBeReadIsPassedOverWithoutABox) {
    std::filesystem::create_directories(PutAside());  // a folder of that name
    Start();
    EXPECT_TRUE(IsChecked(Item(kOptMenu + 0)));
    EXPECT_TRUE(IsChecked(Item(kOptVoice + 0)));
    EXPECT_EQ(EntriesOf(SlotBox(1)), EntriesOf(VoiceSet::Zarn));
    EXPECT_EQ(Positions(), std::vector<int>(kSlotCount, -1));
    EXPECT_THAT(services.messages, IsEmpty());
    EXPECT_THAT(endings, IsEmpty());
}

// Windows renames a read-only file but does not delete it: it is put aside as it is. (Wine lets
// this case be made; a folder the player may not change cannot be, as the tests run as root.)
TEST_F(PutAsideTest, AReadOnlyMenuIsPutAsideWithItsAttribute) {
    WriteGameMarker();
    WriteMenuFile(SingleMenu(VoiceSet::Zarn, {}));
    const std::string bytes = ReadBytes(Menu());
    ASSERT_TRUE(SetFileAttributesW(Menu().c_str(), FILE_ATTRIBUTE_READONLY));
    Start();
    Click(kOptMenu + 0);
    Ok();
    EXPECT_FALSE(std::filesystem::exists(Menu()));
    EXPECT_EQ(ReadBytes(PutAside()), bytes);
    const DWORD attributes = GetFileAttributesW(PutAside().c_str());
    ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(attributes & FILE_ATTRIBUTE_READONLY);
    ASSERT_EQ(services.messages.size(), 2u);
    EXPECT_EQ(services.messages[0], kConfirmation);
    SetFileAttributesW(PutAside().c_str(), FILE_ATTRIBUTE_NORMAL);
}

// A player's read-only menu is put aside read-only. A later Multiple Menus replaces that copy with
// the newer ten, and those are the ones back at the next start.
TEST_F(PutAsideTest, TheNewerTenReplaceAReadOnlyCopyAndComeBack) {
    WriteGameMarker();
    WriteMenuFile(SingleMenu(VoiceSet::Standard, {{1, 3}, {2, 4}}));
    ASSERT_TRUE(SetFileAttributesW(Menu().c_str(), FILE_ATTRIBUTE_READONLY));
    Start();
    Click(kOptMenu + 0);
    Ok();
    Start();
    Click(kOptMenu + 1);
    Click(kOptVoice + 0);
    Choose(5, 30);
    Ok();
    const std::string newer = ReadBytes(Menu());
    Start();
    Click(kOptMenu + 0);
    Ok();
    EXPECT_FALSE(std::filesystem::exists(Menu()));
    EXPECT_EQ(ReadBytes(PutAside()), newer);
    Start();
    EXPECT_TRUE(IsChecked(Item(kOptVoice + 0)));
    EXPECT_EQ(Positions(), (std::vector<int>{-1, -1, -1, -1, 30, -1, -1, -1, -1, -1}));
    EXPECT_THAT(endings, ElementsAre(0, 0, 0));
}

// Multiple Menus deletes the older copy first. One that stays is named in the box with the reason,
// the program ends as after any other failure of OK, and the menu is left as it was; a scanner's
// moment is waited out. Either way the next start shows the newer ten.
TEST_F(PutAsideTest, AnOlderCopyIsDeletedFirstOrReportedAndNeverComesBack) {
    const MenuSelection newer = SingleMenu(VoiceSet::Zarn, {{3, 33}});
    const std::string older = FormatMenuFile(SingleMenu(VoiceSet::Standard, {{1, 3}}));
    const std::string copy = kPutAsideMenuPath;
    const struct {
        const char* what;
        bool folder;
        int holdMs;           // how long a scanner holds the older copy; 0 for not at all
        std::string failure;  // empty when the menu is put aside
    } cases[] = {
        {"held past the wait", false, 2500,
         platform::FailureText("delete", copy, platform::SystemErrorText(ERROR_SHARING_VIOLATION))},
        {"a folder", true, 0,
         "Could not delete " + copy +
             ": It is a folder, not a copy of the menu.\nMove that folder elsewhere."},
        {"held for a moment", false, 300, ""},
    };
    WriteGameMarker();
    for (const auto& c : cases) {
        std::filesystem::remove_all(PutAside());
        WriteMenuFile(newer);
        const std::string newerBytes = ReadBytes(Menu());
        if (c.folder) {
            std::filesystem::create_directory(PutAside());
        } else {
            WriteBytes(PutAside(), older);
        }
        services.messages.clear();
        std::vector<int> ended;
        {
            gui::Program first{services, [&](int code) { ended.push_back(code); }};
            std::optional<Scanner> scanner;
            if (c.holdMs) scanner.emplace(PutAside(), c.holdMs);
            Start(first);
            Click(kOptMenu + 0);
            Click(kOk);
            EXPECT_EQ(form->hwnd(), nullptr) << c.what;
            form.reset();
        }
        if (c.failure.empty()) {
            EXPECT_THAT(ended, ElementsAre(0)) << c.what;
            ASSERT_EQ(services.messages.size(), 2u) << c.what;
            EXPECT_EQ(services.messages[0], kConfirmation) << c.what;
            EXPECT_FALSE(std::filesystem::exists(Menu())) << c.what;
            EXPECT_EQ(ReadBytes(PutAside()), newerBytes) << c.what;
        } else {
            EXPECT_THAT(ended, ElementsAre(1)) << c.what;
            EXPECT_THAT(services.messages, ElementsAre(Message{c.failure, 0, "Corvane"})) << c.what;
            EXPECT_EQ(ReadBytes(Menu()), newerBytes) << c.what;
            if (c.folder) {
                EXPECT_TRUE(std::filesystem::is_directory(PutAside())) << c.what;
            } else {
                EXPECT_EQ(ReadBytes(PutAside()), older) << c.what;
            }
        }
        gui::Program next{services, [&](int code) { ended.push_back(code); }};
        Start(next);
        EXPECT_EQ(IsChecked(Item(kOptMenu + 1)), !c.failure.empty()) << c.what;
        EXPECT_TRUE(IsChecked(Item(kOptVoice + 0))) << c.what;
        EXPECT_EQ(Positions(), (std::vector<int>{-1, -1, 33, -1, -1, -1, -1, -1, -1, -1}))
            << c.what;
        form.reset();
    }
}

// Windows' file virtualisation: once the player's own menu is put aside, one written earlier as
// administrator shows in its place, and the game would read it. A box says so instead of the
// confirmation, and the program ends as after any other failure of OK.
class EarlierCopyTest : public PutAsideTest {
protected:
    void TearDown() override { form.reset(); }  // before the program it belongs to

    UncoveringServices uncovering{kRadioMenuPath};
    std::vector<int> uncoveringEndings;
    gui::Program uncoveringProgram{uncovering,
                                   [this](int code) { uncoveringEndings.push_back(code); }};
};

TEST_F(EarlierCopyTest, ThatStillShowsAfterMultipleMenusIsReportedAndEndsTheProgram) {
    WriteGameMarker();
    WriteMenuFile(SingleMenu(VoiceSet::Zarn, {{1, 63}}));
    const std::string bytes = ReadBytes(Menu());
    Start(uncoveringProgram);
    Click(kOptMenu + 0);
    Click(kOk);
    EXPECT_EQ(form->hwnd(), nullptr);
    ASSERT_EQ(uncovering.messages.size(), 1u);
    EXPECT_EQ(uncovering.messages[0],
              (Message{"Could not remove base\\mp\\ui\\ingame_radio.menu: Windows still shows an "
                       "earlier copy of it there, which the game will read.\nRemove that copy as "
                       "administrator.",
                       0, "Corvane"}));
    EXPECT_THAT(uncoveringEndings, ElementsAre(1));
    EXPECT_EQ(ReadBytes(PutAside()), bytes) << "the ten are kept all the same";
}

}  // namespace
}  // namespace corvane::testing
