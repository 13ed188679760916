// corvane.exe started outside the game's folder: it works in the folder the command line, its
// own folder or the prefix's registry names, and says which in its caption.
#include <windows.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "core/test_support.h"
#include "corvane_process.h"
#include "menufile/menu_writer.h"
#include "platform/wide_text_win.h"
#include "registry_value.h"

namespace corvane::testing {
namespace {

namespace fs = std::filesystem;

constexpr wchar_t kInstallKey[] = L"Software\\Activision\\Soldier of Fortune II - Double Helix";
constexpr wchar_t kGogKey[] = L"Software\\GOG.com\\Games\\1228964594";

// "Corvane - " and the folder, whole or shortened in the middle with "...".
bool NamesFolder(const std::wstring& caption, const std::wstring& folder) {
    const std::wstring prefix = L"Corvane - ";
    if (!caption.starts_with(prefix)) return false;
    const std::wstring shown = caption.substr(prefix.size());
    if (shown == folder) return true;
    const auto dots = shown.find(L"...");
    if (dots == std::wstring::npos) return false;
    const std::wstring head = shown.substr(0, dots), tail = shown.substr(dots + 3);
    return !tail.empty() && head.size() + tail.size() < folder.size() && folder.starts_with(head) &&
           folder.ends_with(tail);
}

void ExpectRestored(HWND form, const MenuSelection& selection) {
    EXPECT_TRUE(IsChecked(form, kOptMenu + 1));
    EXPECT_TRUE(IsChecked(form, kOptVoice + (selection.voiceSet == VoiceSet::Standard ? 1 : 0)));
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        EXPECT_EQ(SendMessageW(GetDlgItem(form, kCombo + slot), CB_GETCURSEL, 0, 0),
                  selection.slots[slot - 1].position)
            << slot;
    }
}

void CloseAndExpectExit(const Corvane& run, HWND form) {
    PostMessageW(form, WM_CLOSE, 0, 0);
    DWORD code = 99;
    ASSERT_TRUE(run.Exited(code));
    EXPECT_EQ(code, 0u);
}

class FoundGame : public ::testing::Test {
protected:
    // An empty folder, or a game folder with its marker file, in the scratch folder.
    fs::path Folder(const std::wstring& name, bool game = false) {
        const fs::path folder = scratch_.path() / name;
        fs::create_directories(folder);
        if (game) WriteBytes(folder / "SoF2MP.exe", "MZ");
        return folder;
    }
    static void WriteMenu(const fs::path& game, const MenuSelection& selection) {
        fs::create_directories(game / kMenuFile.parent_path());
        WriteBytes(game / kMenuFile, FormatMenuFile(selection));
    }

    // Every place an install records the game, emptied for the test and put back afterwards;
    // HKCU\Software is one key in both views.
    RegistryValue machine_{HKEY_LOCAL_MACHINE, kInstallKey, L"InstallPath"};
    RegistryValue machine64_{HKEY_LOCAL_MACHINE, kInstallKey, L"InstallPath", KEY_WOW64_64KEY};
    RegistryValue user_{HKEY_CURRENT_USER, kInstallKey, L"InstallPath"};
    RegistryValue gog_{HKEY_LOCAL_MACHINE, kGogKey, L"path"};
    RegistryValue gog64_{HKEY_LOCAL_MACHINE, kGogKey, L"path", KEY_WOW64_64KEY};
    ScratchFolder scratch_;
};

TEST_F(FoundGame, FromAnEmptyFolderItWorksInTheInstallTheRegistryRecords) {
    const fs::path start = Folder(L"start"), game = Folder(L"game", true);
    const MenuSelection earlier = SingleMenu(VoiceSet::Standard, {{1, 3}, {10, 20}});
    WriteMenu(game, earlier);
    machine_.SetText(game.wstring());

    Corvane run(start);
    HWND form = run.WaitForWindow(kMainWindowClass);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(NamesFolder(TextOf(form), game.wstring())) << platform::Narrow(TextOf(form));
    ExpectRestored(form, earlier);
    Choose(form, 5, 7);
    run.ApplyAndExit(form);

    MenuSelection now = earlier;
    now.slots[4] = {DefaultItemList(8), 7};
    EXPECT_EQ(ReadBytes(game / kMenuFile), FormatMenuFile(now));
    EXPECT_TRUE(ListTree(start).empty());
}

TEST_F(FoundGame, EachRecordOfAnInstallIsRead) {
    const struct {
        const char* what;
        RegistryValue* value;
    } records[] = {{"HKLM InstallPath", &machine_},
                   {"HKLM 64-bit InstallPath", &machine64_},
                   {"HKCU InstallPath", &user_},
                   {"GOG path", &gog_},
                   {"GOG 64-bit path", &gog64_}};
    const fs::path start = Folder(L"start");
    for (const auto& record : records) {
        const fs::path game = Folder(platform::Widen(record.what), true);
        record.value->SetText(game.wstring() + L"\\");
        Corvane run(start);
        HWND form = run.WaitForWindow(kMainWindowClass);
        ASSERT_NE(form, nullptr) << record.what;
        EXPECT_TRUE(NamesFolder(TextOf(form), game.wstring())) << platform::Narrow(TextOf(form));
        CloseAndExpectExit(run, form);
        record.value->Remove();
    }
}

TEST_F(FoundGame, AFolderOnTheCommandLineIsWorkedInQuotedOrNot) {
    const fs::path start = Folder(L"start"), elsewhere = Folder(L"recorded", true);
    const fs::path game = Folder(L"My Games\\Gr\u00f6\u00dfe \u00c9t\u00e9 \u6e38\u620f", true);
    const MenuSelection earlier = SingleMenu(VoiceSet::Standard, {{4, 12}});
    WriteMenu(game, earlier);
    machine_.SetText(elsewhere.wstring());
    {
        Corvane run(start, L"\"" + game.wstring() + L"\"");
        HWND form = run.WaitForWindow(kMainWindowClass);
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(NamesFolder(TextOf(form), game.wstring())) << platform::Narrow(TextOf(form));
        ExpectRestored(form, earlier);
        Choose(form, 1, 0);
        run.ApplyAndExit(form);
    }
    MenuSelection now = earlier;
    now.slots[0] = {DefaultItemList(1), 0};
    EXPECT_EQ(ReadBytes(game / kMenuFile), FormatMenuFile(now));
    EXPECT_TRUE(ListTree(start).empty());
    EXPECT_EQ(ListTree(elsewhere), std::vector<std::string>{"SoF2MP.exe"});

    const std::wstring otherForms[] = {
        L"\"" + game.wstring() + L"\\\"",  // a backslash before the closing quote
        game.wstring() + L"\\",
        game.wstring(),
    };
    for (const std::wstring& arguments : otherForms) {
        Corvane run(start, arguments);
        HWND form = run.WaitForWindow(kMainWindowClass);
        ASSERT_NE(form, nullptr) << platform::Narrow(arguments);
        EXPECT_TRUE(NamesFolder(TextOf(form), game.wstring())) << platform::Narrow(arguments);
        CloseAndExpectExit(run, form);
    }
}

TEST_F(FoundGame, AFolderThatCannotBeUsedIsSaidAndTheSearchGoesOn) {
    const fs::path start = Folder(L"start"), game = Folder(L"game", true);
    const fs::path notGame = Folder(L"not the game");
    machine_.SetText(game.wstring());
    const struct {
        fs::path given;
        std::wstring why;
    } cases[] = {
        {scratch_.path() / L"nowhere \u00fc", L"there is no such folder."},
        {notGame, L"it holds no SoF2MP.exe, so it is not the game's main folder."},
    };
    for (const auto& c : cases) {
        Corvane run(start, L"\"" + c.given.wstring() + L"\"");
        HWND box = run.WaitForWindow(kMessageBoxClass, L"Corvane");
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(run.Find(kMainWindowClass), nullptr) << "the box comes first";
        EXPECT_EQ(run.Answer(box), L"Cannot work in the folder \"" + c.given.wstring() + L"\": " +
                                       c.why + L"\nCorvane looks for the game folder itself.");
        HWND form = run.WaitForWindow(kMainWindowClass);
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(NamesFolder(TextOf(form), game.wstring())) << platform::Narrow(TextOf(form));
        CloseAndExpectExit(run, form);
    }
    EXPECT_FALSE(fs::exists(scratch_.path() / L"nowhere \u00fc"));
    EXPECT_TRUE(ListTree(notGame).empty());
}

TEST_F(FoundGame, StartedInTheGameFolderItStaysThere) {
    const fs::path start = Folder(L"start", true), elsewhere = Folder(L"recorded", true);
    WriteMenu(elsewhere, SingleMenu(VoiceSet::Standard, {{2, 2}}));
    const std::string elsewhereMenu = ReadBytes(elsewhere / kMenuFile);
    machine_.SetText(elsewhere.wstring());

    Corvane run(start);
    HWND form = run.WaitForWindow(kMainWindowClass);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(TextOf(form), L"Corvane");
    EXPECT_TRUE(IsChecked(form, kOptMenu + 0)) << "nothing restored from elsewhere";
    SendMessageW(GetDlgItem(form, kOptMenu + 1), BM_CLICK, 0, 0);
    Choose(form, 3, 9);
    run.ApplyAndExit(form);
    EXPECT_EQ(ReadBytes(start / kMenuFile), FormatMenuFile(SingleMenu(VoiceSet::Zarn, {{3, 9}})));
    EXPECT_EQ(ReadBytes(elsewhere / kMenuFile), elsewhereMenu);
}

TEST_F(FoundGame, TheProgramsOwnFolderComesBeforeTheRegistry) {
    const fs::path start = Folder(L"start"), own = Folder(L"own", true);
    machine_.SetText(Folder(L"recorded", true).wstring());
    fs::copy_file(ExeBesideUs(), own / "corvane.exe");

    Corvane run(start, {}, own / "corvane.exe");
    HWND form = run.WaitForWindow(kMainWindowClass);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(NamesFolder(TextOf(form), own.wstring())) << platform::Narrow(TextOf(form));
    CloseAndExpectExit(run, form);
}

TEST_F(FoundGame, WithoutTheGameAnywhereOkSaysWhereToPutIt) {
    ASSERT_FALSE(fs::exists(ExeBesideUs().parent_path() / "SoF2MP.exe"));
    const fs::path start = Folder(L"start");
    machine_.SetText(Folder(L"recorded but gone").wstring());

    Corvane run(start);
    HWND form = run.WaitForWindow(kMainWindowClass);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(TextOf(form), L"Corvane");
    PostMessageW(GetDlgItem(form, kOk), BM_CLICK, 0, 0);
    HWND box = run.WaitForWindow(kMessageBoxClass, L"Corvane");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(run.Answer(box), L"Error! Place this program in SoFII folder");
    EXPECT_TRUE(IsWindow(form));
    CloseAndExpectExit(run, form);
    EXPECT_TRUE(ListTree(start).empty());
}

TEST_F(FoundGame, ALongFolderIsShortenedInTheMiddleOfTheCaption) {
    const fs::path game = Folder(
        L"Games\\Soldier of Fortune II - Double Helix\\Gold Edition\\"
        L"a folder with a long name",
        true);
    machine_.SetText(game.wstring());
    Corvane run(Folder(L"start"));
    HWND form = run.WaitForWindow(kMainWindowClass);
    ASSERT_NE(form, nullptr);
    const std::wstring caption = TextOf(form);
    EXPECT_NE(caption.find(L"..."), std::wstring::npos) << platform::Narrow(caption);
    EXPECT_TRUE(NamesFolder(caption, game.wstring())) << platform::Narrow(caption);
    CloseAndExpectExit(run, form);
}

}  // namespace
}  // namespace corvane::testing
