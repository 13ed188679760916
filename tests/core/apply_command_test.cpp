#include <gtest/gtest.h>

#include <filesystem>

#include "gamefolder/apply_command.h"
#include "menufile/menu_writer.h"
#include "test_support.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using testing::kWritable;
using testing::ListTree;
using testing::Message;
using testing::ReadBytes;
using testing::WriteBytes;

const Message kConfirmation{"Radio Menu is now changed", 0, "Corvane"};
const Message kFarewell{std::string("Visit ") + kMakersWebSite, 64, "Exit"};
const std::string kMenuFile = "base/mp/ui/ingame_radio.menu";
const std::string kPutAsideFile = "base/mp/ui/ingame_radio.menu.bak";

class ApplyCommandTest : public ::testing::Test {
protected:
    void InGameFolder() { WriteBytes("SoF2MP.exe", "placeholder"); }
    void WithMenuFile(std::string_view bytes) {
        fs::create_directories("base/mp/ui");
        WriteBytes(kMenuFile, bytes);
    }
    static MenuSelection Single(VoiceSet set, bool transparent) {
        MenuSelection selection;
        selection.mode = MenuMode::Single;
        selection.voiceSet = set;
        selection.transparent = transparent;
        selection.slots[0] = {ItemList(set, 1), 0};
        return selection;
    }

    testing::ScratchFolder folder_;
    testing::RecordingServices services_;
};

TEST_F(ApplyCommandTest, OutsideTheGameFolderOnlyTheErrorBoxAppears) {
    for (MenuMode mode : {MenuMode::Single, MenuMode::Multiple}) {
        testing::ScratchFolder folder;
        WithMenuFile("earlier menu");
        fs::create_directory("SoF2MP.exe");  // a folder of that name does not count
        MenuSelection selection = Single(VoiceSet::Standard, false);
        selection.mode = mode;
        testing::RecordingServices services;
        EXPECT_EQ(ApplyCommand(services, selection), ApplyOutcome::NotInGameFolder);
        EXPECT_EQ(
            services.messages,
            (std::vector<Message>{{"Error! Place this program in SoFII folder", 0, "Corvane"}}));
        EXPECT_EQ(ReadBytes(kMenuFile), "earlier menu");
        EXPECT_EQ(ListTree(folder.path()),
                  (std::vector<std::string>{"SoF2MP.exe", "base", "base/mp", "base/mp/ui",
                                            "base/mp/ui/ingame_radio.menu"}));
    }
}

TEST_F(ApplyCommandTest, SingleMenuCreatesTheFoldersAndWritesTheFile) {
    for (VoiceSet set : {VoiceSet::Standard, VoiceSet::Zarn}) {
        for (bool transparent : {false, true}) {
            testing::ScratchFolder folder;
            InGameFolder();
            testing::RecordingServices services;
            MenuSelection selection = Single(set, transparent);
            EXPECT_EQ(ApplyCommand(services, selection), ApplyOutcome::Applied);
            EXPECT_EQ(services.folders,
                      (std::vector<std::string>{"base", "base\\mp", "base\\mp\\ui"}));
            EXPECT_EQ(ReadBytes(kMenuFile), FormatMenuFile(selection));
            EXPECT_EQ(services.messages, (std::vector<Message>{kConfirmation, kFarewell}));
        }
    }
}

TEST_F(ApplyCommandTest, SingleMenuReplacesAnEarlierFile) {
    InGameFolder();
    WithMenuFile(std::string(20000, 'x'));
    MenuSelection selection = Single(VoiceSet::Zarn, true);
    EXPECT_EQ(ApplyCommand(services_, selection), ApplyOutcome::Applied);
    EXPECT_EQ(ReadBytes(kMenuFile), FormatMenuFile(selection));
    EXPECT_EQ(ListTree(folder_.path()).size(), 5u);  // no temporary file stays
}

TEST_F(ApplyCommandTest, MultipleMenusPutsTheFileAsideAndKeepsTheFolders) {
    for (bool earlierCopy : {false, true}) {
        testing::ScratchFolder folder;
        InGameFolder();
        WithMenuFile("earlier menu");
        if (earlierCopy) WriteBytes(kPutAsideFile, "older copy");
        testing::RecordingServices services;
        EXPECT_EQ(ApplyCommand(services, MenuSelection{}), ApplyOutcome::Applied);
        EXPECT_EQ(ListTree(folder.path()),
                  (std::vector<std::string>{"SoF2MP.exe", "base", "base/mp", "base/mp/ui",
                                            "base/mp/ui/ingame_radio.menu.bak"}));
        EXPECT_EQ(ReadBytes(kPutAsideFile), "earlier menu");
        EXPECT_EQ(services.messages, (std::vector<Message>{kConfirmation, kFarewell}));
    }
}

TEST_F(ApplyCommandTest, MultipleMenusWithoutAFileStillConfirmsAndKeepsAnEarlierCopy) {
    InGameFolder();
    EXPECT_EQ(ApplyCommand(services_, MenuSelection{}), ApplyOutcome::Applied);
    EXPECT_EQ(ListTree(folder_.path()), std::vector<std::string>{"SoF2MP.exe"});
    fs::create_directories("base/mp/ui");
    WriteBytes(kPutAsideFile, "older copy");
    EXPECT_EQ(ApplyCommand(services_, MenuSelection{}), ApplyOutcome::Applied);
    EXPECT_EQ(ReadBytes(kPutAsideFile), "older copy");
    EXPECT_EQ(services_.messages,
              (std::vector<Message>{kConfirmation, kFarewell, kConfirmation, kFarewell}));
}

// A copy put aside from a read-only menu is read-only too; the newer ten replace it all the same.
TEST_F(ApplyCommandTest, MultipleMenusReplacesAReadOnlyEarlierCopy) {
    InGameFolder();
    const std::string newer = FormatMenuFile(testing::SingleMenu(VoiceSet::Zarn, {{2, 40}}));
    WithMenuFile(newer);
    WriteBytes(kPutAsideFile, FormatMenuFile(testing::SingleMenu(VoiceSet::Standard, {{1, 3}})));
    fs::permissions(kPutAsideFile, kWritable, fs::perm_options::remove);
    EXPECT_EQ(ApplyCommand(services_, MenuSelection{}), ApplyOutcome::Applied);
    EXPECT_FALSE(fs::exists(kMenuFile));
    EXPECT_EQ(ReadBytes(kPutAsideFile), newer);
    EXPECT_EQ(services_.messages, (std::vector<Message>{kConfirmation, kFarewell}));
}

TEST_F(ApplyCommandTest, SingleMenuLeavesThePutAsideCopyAlone) {
    InGameFolder();
    WithMenuFile("earlier menu");
    WriteBytes(kPutAsideFile, "older copy");
    const MenuSelection selection = Single(VoiceSet::Standard, true);
    EXPECT_EQ(ApplyCommand(services_, selection), ApplyOutcome::Applied);
    EXPECT_EQ(ReadBytes(kMenuFile), FormatMenuFile(selection));
    EXPECT_EQ(ReadBytes(kPutAsideFile), "older copy");
}

// The file system's own services, with the calls named refused for the reason given.
class RefusingServices : public testing::RecordingServices {
public:
    struct Refusal {
        std::string action;  // as the error names it: "rename", "delete", "write" (the copy)...
        std::string path;
        std::string reason;
    };
    explicit RefusingServices(std::vector<Refusal> refused) : refused_(std::move(refused)) {}
    void RenameFile(const std::string& from, const std::string& to) override {
        Refuse("rename", from);
        RecordingServices::RenameFile(from, to);
    }
    void RemoveFile(const std::string& path) override {
        Refuse("delete", path);
        RecordingServices::RemoveFile(path);
    }
    void ClearReadOnly(const std::string& path) override {
        Refuse("clear the read-only attribute of", path);
        RecordingServices::ClearReadOnly(path);
    }
    void CopyFileAtomically(const std::string& from, const std::string& to) override {
        Refuse("write", to);
        RecordingServices::CopyFileAtomically(from, to);
    }

private:
    void Refuse(const std::string& action, const std::string& path) const {
        for (const Refusal& refusal : refused_) {
            if (refusal.action == action && refusal.path == path) {
                throw platform::FileError(action, path, refusal.reason);
            }
        }
    }

    std::vector<Refusal> refused_;
};

const std::string kDenied = "Access is denied.";
const std::string kHeld =
    "The process cannot access the file because it is being used by another process.";

// What the next start shows: the menu's ten, else those of the copy put aside, else none.
std::string NextStart() {
    if (fs::is_regular_file(kMenuFile)) return ReadBytes(kMenuFile);
    if (fs::is_regular_file(kPutAsideFile)) return ReadBytes(kPutAsideFile);
    return "none";
}

// However the older copy or the menu resists Multiple Menus, the next start shows the newer ten
// (or none, when the menu could be neither renamed nor copied), or the command reports why it
// failed; never the older ten.
TEST_F(ApplyCommandTest, MultipleMenusNeverLeavesTheOlderTenToComeBack) {
    const std::string menu = kRadioMenuPath, copy = kPutAsideMenuPath;
    const std::string newer = FormatMenuFile(testing::SingleMenu(VoiceSet::Zarn, {{2, 40}}));
    const std::string older = FormatMenuFile(testing::SingleMenu(VoiceSet::Standard, {{1, 3}}));
    const struct {
        const char* what;
        bool folderInTheCopysPlace;
        std::vector<RefusingServices::Refusal> refused;
        std::string failure;  // empty when both boxes are shown
        std::string menuLeft, copyLeft, nextStart;
    } cases[] = {
        {"a copy another program holds",
         false,
         {{"delete", copy, kHeld}},
         "Could not delete base\\mp\\ui\\ingame_radio.menu.bak: " + kHeld,
         newer,
         older,
         newer},
        {"a copy that may not be deleted",
         false,
         {{"delete", copy, kDenied}},
         "Could not delete base\\mp\\ui\\ingame_radio.menu.bak: Access is denied.",
         newer,
         older,
         newer},
        {"a folder in the copy's place",
         true,
         {},
         "Could not delete base\\mp\\ui\\ingame_radio.menu.bak: It is a folder, not a copy of the "
         "menu.\nMove that folder elsewhere.",
         newer,
         "folder",
         newer},
        {"a menu that cannot be renamed", false, {{"rename", menu, kDenied}}, "", "", newer, newer},
        {"nor renamed nor copied",
         false,
         {{"rename", menu, kDenied}, {"write", copy, kDenied}},
         "",
         "",
         "",
         "none"},
        {"nor renamed nor deleted",
         false,
         {{"rename", menu, kDenied}, {"delete", menu, kHeld}},
         "Could not delete base\\mp\\ui\\ingame_radio.menu: " + kHeld,
         newer,
         "",
         newer},
    };
    for (const auto& c : cases) {
        testing::ScratchFolder folder;
        InGameFolder();
        WithMenuFile(newer);
        if (c.folderInTheCopysPlace) {
            fs::create_directory(kPutAsideFile);
        } else {
            WriteBytes(kPutAsideFile, older);
        }
        RefusingServices services(c.refused);
        std::string failure;
        try {
            EXPECT_EQ(ApplyCommand(services, MenuSelection{}), ApplyOutcome::Applied) << c.what;
            EXPECT_EQ(services.messages, (std::vector<Message>{kConfirmation, kFarewell}))
                << c.what;
        } catch (const platform::FileError& error) {
            failure = error.what();
            EXPECT_TRUE(services.messages.empty()) << c.what;
        }
        EXPECT_EQ(failure, c.failure) << c.what;
        EXPECT_EQ(fs::is_regular_file(kMenuFile) ? ReadBytes(kMenuFile) : "", c.menuLeft) << c.what;
        const std::string copyLeft = fs::is_directory(kPutAsideFile) ? "folder"
                                     : fs::exists(kPutAsideFile)     ? ReadBytes(kPutAsideFile)
                                                                     : "";
        EXPECT_EQ(copyLeft, c.copyLeft) << c.what;
        EXPECT_EQ(NextStart(), c.nextStart) << c.what;
        EXPECT_EQ(ListTree(folder.path()).size(), 4u + !c.menuLeft.empty() + !c.copyLeft.empty())
            << c.what << ": no temporary file stays";
    }
}

TEST_F(ApplyCommandTest, AMenuThatCanNeitherBePutAsideNorDeletedStaysAndIsReported) {
    InGameFolder();
    WithMenuFile("earlier menu");
    RefusingServices services(
        {{"rename", kRadioMenuPath, kDenied}, {"delete", kRadioMenuPath, kDenied}});
    try {
        ApplyCommand(services, MenuSelection{});
        FAIL() << "the failure was not reported";
    } catch (const platform::FileError& error) {
        EXPECT_STREQ(error.what(),
                     "Could not delete base\\mp\\ui\\ingame_radio.menu: Access is denied.");
    }
    EXPECT_EQ(ReadBytes(kMenuFile), "earlier menu");
    EXPECT_FALSE(fs::exists(kPutAsideFile));
    EXPECT_TRUE(services.messages.empty());
}

// Deleting the menu instead would bring the older copy back at the next start.
TEST_F(ApplyCommandTest, AReadOnlyEarlierCopyThatStaysSoIsReportedWithTheMenuUntouched) {
    InGameFolder();
    WithMenuFile("newer menu");
    WriteBytes(kPutAsideFile, "older copy");
    fs::permissions(kPutAsideFile, kWritable, fs::perm_options::remove);
    RefusingServices services({{"clear the read-only attribute of", kPutAsideMenuPath, kDenied}});
    try {
        ApplyCommand(services, MenuSelection{});
        FAIL() << "the failure was not reported";
    } catch (const platform::FileError& error) {
        EXPECT_STREQ(error.what(),
                     "Could not clear the read-only attribute of "
                     "base\\mp\\ui\\ingame_radio.menu.bak: Access is denied.");
    }
    EXPECT_EQ(ReadBytes(kMenuFile), "newer menu");
    EXPECT_EQ(ReadBytes(kPutAsideFile), "older copy");
    EXPECT_TRUE(services.messages.empty());
}

// Windows' file virtualisation: the player's own menu is put aside or deleted, and one written
// earlier as administrator shows in its place. The game would read that one.
TEST_F(ApplyCommandTest,
       AMenuTheGameStillSeesAfterMultipleMenusIsReportedInsteadOfTheConfirmation) {
    struct UncoveringWithoutRename : testing::UncoveringServices {
        using UncoveringServices::UncoveringServices;
        void RenameFile(const std::string& from, const std::string&) override {
            throw platform::FileError("rename", from, "Access is denied.");
        }
    };
    for (bool renamed : {true, false}) {
        testing::ScratchFolder folder;
        InGameFolder();
        WithMenuFile("player's menu");
        testing::UncoveringServices putAside(kRadioMenuPath);
        UncoveringWithoutRename deleted(kRadioMenuPath);
        testing::RecordingServices& services = renamed ? putAside : deleted;
        try {
            ApplyCommand(services, MenuSelection{});
            ADD_FAILURE() << "the earlier copy was not reported, renamed " << renamed;
        } catch (const platform::FileError& error) {
            EXPECT_STREQ(error.what(),
                         "Could not remove base\\mp\\ui\\ingame_radio.menu: Windows still shows "
                         "an earlier copy of it there, which the game will read.\nRemove that "
                         "copy as administrator.");
        }
        EXPECT_EQ(ReadBytes(kPutAsideFile), "player's menu")
            << "the ten are kept, renamed " << renamed;
        EXPECT_FALSE(fs::exists(kMenuFile)) << "the player's own copy is gone";
        EXPECT_TRUE(services.messages.empty()) << renamed;
    }
}

// Failures that can be caused for real, also by root: the earlier file keeps its whole content,
// no temporary file stays, no box is shown, and the error names the file and the reason.
TEST_F(ApplyCommandTest, AFailedWriteKeepsTheEarlierFileWhole) {
    InGameFolder();
    WithMenuFile("earlier menu");
    fs::permissions(kMenuFile, kWritable, fs::perm_options::remove);
    try {
        ApplyCommand(services_, Single(VoiceSet::Standard, false));
        FAIL() << "a read-only radio menu file was replaced";
    } catch (const platform::FileError& error) {
        EXPECT_EQ(error.path(), kRadioMenuPath);
        EXPECT_EQ(
            std::string(error.what()).rfind("Could not write base\\mp\\ui\\ingame_radio.menu: ", 0),
            0u)
            << error.what();
    }
    EXPECT_EQ(ReadBytes(kMenuFile), "earlier menu");
    EXPECT_EQ(ListTree(folder_.path()).size(), 5u);
    EXPECT_TRUE(services_.messages.empty());
}

TEST_F(ApplyCommandTest, AFolderThatCannotBeMadeOrAFolderInTheFilesPlaceFailsTheWrite) {
    const struct {
        const char* what;
        void (*arrange)();
    } cases[] = {
        {"base is a file", [] { WriteBytes("base", "not a folder"); }},
        {"the menu file is a folder", [] { fs::create_directories(kMenuFile); }},
    };
    for (const auto& c : cases) {
        testing::ScratchFolder folder;
        InGameFolder();
        c.arrange();
        auto before = ListTree(folder.path());
        testing::RecordingServices services;
        EXPECT_THROW(ApplyCommand(services, Single(VoiceSet::Zarn, false)), platform::FileError)
            << c.what;
        EXPECT_EQ(ListTree(folder.path()), before) << c.what;
        EXPECT_TRUE(services.messages.empty()) << c.what;
    }
}

TEST(FileError, NamesTheFileAndTheSystemsReason) {
    EXPECT_STREQ(platform::FileError("write", "a\\b.menu", "Access is denied.\r\n").what(),
                 "Could not write a\\b.menu: Access is denied.");
    EXPECT_STREQ(platform::FileError("delete", "x", "Permission denied").what(),
                 "Could not delete x: Permission denied.");
}

TEST(ReportUnhandledError, ShowsTheErrorInABoxWithTheApplicationTitle) {
    testing::RecordingServices services;
    platform::ReportUnhandledError(services, platform::FileError("open", "f", "No such file"));
    EXPECT_EQ(services.messages,
              (std::vector<Message>{{"Could not open f: No such file.", 0, "Corvane"}}));
}

}  // namespace
}  // namespace corvane
