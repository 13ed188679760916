#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "gamefolder/work_folder.h"
#include "test_support.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using platform::RegistryRoot;
using platform::RegistryView;
using testing::Message;

std::string Utf8(const fs::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

std::string Describe(RegistryRoot root, RegistryView view, const std::string& key,
                     const std::string& name) {
    return std::string(root == RegistryRoot::LocalMachine ? "HKLM" : "HKCU") +
           (view == RegistryView::Bits32 ? " 32 " : " 64 ") + key + "\\" + name;
}

const std::string kActivision = "Software\\Activision\\Soldier of Fortune II - Double Helix";
const std::string kGog = "Software\\GOG.com\\Games\\1228964594";
// Every place the search asks, in its order, after the program's own folder.
const std::vector<std::string> kRecordOrder = {
    "HKLM 32 " + kActivision + "\\InstallPath",
    "HKLM 64 " + kActivision + "\\InstallPath",
    "HKCU 32 " + kActivision + "\\InstallPath",
    "HKCU 64 " + kActivision + "\\InstallPath",
    "HKLM 32 " + kGog + "\\path",
    "HKLM 64 " + kGog + "\\path",
};

// The real current folder and folder tests; the program's folder and the registry are set.
class FakeInstall : public platform::InstallServices {
public:
    std::string CurrentFolder() override { return real().CurrentFolder(); }
    bool ChangeCurrentFolder(const std::string& folder) override {
        return !refused.count(folder) && real().ChangeCurrentFolder(folder);
    }
    bool FolderExists(const std::string& folder) override { return real().FolderExists(folder); }
    std::string ProgramFolder() override { return programFolder; }
    std::string RegistryText(RegistryRoot root, RegistryView view, const std::string& key,
                             const std::string& name) override {
        asked.push_back(Describe(root, view, key, name));
        auto found = registry.find(asked.back());
        return found == registry.end() ? std::string() : found->second;
    }

    std::string programFolder;
    std::map<std::string, std::string> registry;  // by Describe
    std::set<std::string> refused;                // folders that cannot be made current
    std::vector<std::string> asked;

private:
    static platform::InstallServices& real() { return platform::SystemInstallServices(); }
};

class WorkFolderTest : public ::testing::Test {
protected:
    // A folder below the start folder, with the game's marker file when `game`.
    std::string Folder(const std::string& name, bool game) {
        const fs::path folder = start_.path() / fs::u8path(name);
        fs::create_directories(folder);
        if (game) testing::WriteBytes(folder / "SoF2MP.exe", "MZ");
        return Utf8(folder);
    }
    bool IsCurrent(const std::string& folder) const {
        return fs::equivalent(fs::current_path(), fs::u8path(folder));
    }
    std::string Enter(const std::string& given = {}) {
        return EnterWorkFolder(services_, install_, given);
    }

    testing::ScratchFolder start_;
    testing::RecordingServices services_;
    FakeInstall install_;
};

TEST_F(WorkFolderTest, StartedInTheGameFolderItStaysThereAndAsksNothing) {
    testing::WriteBytes("SoF2MP.exe", "MZ");
    install_.programFolder = Folder("program", true);
    install_.registry[kRecordOrder[0]] = Folder("recorded", true);
    EXPECT_EQ(Enter(), "");
    EXPECT_TRUE(IsCurrent(Utf8(start_.path())));
    EXPECT_TRUE(install_.asked.empty());
    EXPECT_TRUE(services_.messages.empty());
}

TEST_F(WorkFolderTest, TakesTheFirstPlaceThatHoldsTheGame) {
    // Place 0 is the program's folder, places 1 to 6 the registry records in their order.
    for (std::size_t holder = 0; holder <= kRecordOrder.size(); ++holder) {
        testing::ScratchFolder start;
        FakeInstall install;
        auto folder = [&](std::size_t place, bool game) {
            const fs::path path = start.path() / ("place" + std::to_string(place));
            fs::create_directories(path);
            if (game) testing::WriteBytes(path / "SoF2MP.exe", "MZ");
            return Utf8(path);
        };
        // Before the holder, folders without the game or none at all; after it, other games.
        auto value = [&](std::size_t place) {
            if (place < holder) return place % 2 ? folder(place, false) : std::string();
            return folder(place, true);
        };
        install.programFolder = value(0);
        for (std::size_t record = 0; record < kRecordOrder.size(); ++record) {
            install.registry[kRecordOrder[record]] = value(record + 1);
        }
        testing::RecordingServices services;
        const std::string expected = Utf8(start.path() / ("place" + std::to_string(holder)));
        EXPECT_EQ(EnterWorkFolder(services, install, ""), expected) << holder;
        EXPECT_TRUE(fs::equivalent(fs::current_path(), fs::u8path(expected))) << holder;
        const std::vector<std::string> asked(kRecordOrder.begin(), kRecordOrder.begin() + holder);
        EXPECT_EQ(install.asked, asked) << holder;
        EXPECT_TRUE(services.messages.empty());
    }
}

TEST_F(WorkFolderTest, WithoutTheGameAnywhereItStaysInTheStartFolder) {
    install_.programFolder = Folder("program", false);
    install_.registry[kRecordOrder[0]] = Folder("empty", false);
    install_.registry[kRecordOrder[2]] = Utf8(start_.path() / "missing");
    install_.registry[kRecordOrder[4]] =
        Utf8(start_.path() / "SoF2MP.exe");  // a folder of that name
    fs::create_directories(start_.path() / "SoF2MP.exe");
    fs::create_directories(start_.path() / "empty" / "SoF2MP.exe");
    EXPECT_EQ(Enter(), "");
    EXPECT_TRUE(IsCurrent(Utf8(start_.path())));
    EXPECT_EQ(install_.asked, kRecordOrder);
    EXPECT_TRUE(services_.messages.empty());
}

TEST_F(WorkFolderTest, ReadsRecordedFoldersWithOrWithoutAClosingSeparator) {
    for (const char* closing : {"", "\\", "/"}) {
        testing::ScratchFolder start;
        FakeInstall install;
        const fs::path game = start.path() / "game";
        fs::create_directories(game);
        testing::WriteBytes(game / "SoF2MP.exe", "MZ");
        install.registry[kRecordOrder[1]] = Utf8(game) + closing;
        testing::RecordingServices services;
        EXPECT_EQ(EnterWorkFolder(services, install, ""), Utf8(game)) << '"' << closing << '"';
        EXPECT_TRUE(fs::equivalent(fs::current_path(), game)) << '"' << closing << '"';
    }
}

TEST_F(WorkFolderTest, AFolderThatCannotBeEnteredIsPassedOver) {
    const std::string refused = Folder("refused", true);
    install_.refused.insert(refused);
    install_.programFolder = refused;
    install_.registry[kRecordOrder[3]] = Folder("game", true);
    EXPECT_EQ(Enter(), Folder("game", true));
    EXPECT_EQ(install_.asked.size(), 4u);
}

TEST_F(WorkFolderTest, AGivenGameFolderWinsOverEverything) {
    testing::WriteBytes("SoF2MP.exe", "MZ");
    install_.programFolder = Folder("program", true);
    const std::string given = Folder("D\xC3\xA9j\xC3\xA0 vu \xE6\xB8\xB8\xE6\x88\x8F", true);
    EXPECT_EQ(Enter(given), given);
    EXPECT_TRUE(IsCurrent(given));
    EXPECT_TRUE(install_.asked.empty());
    EXPECT_TRUE(services_.messages.empty());
}

TEST_F(WorkFolderTest, AGivenStartFolderKeepsThePlainCaption) {
    testing::WriteBytes("SoF2MP.exe", "MZ");
    EXPECT_EQ(Enter(Utf8(start_.path())), "");
    EXPECT_EQ(Enter(Utf8(start_.path()) + "\\"), "");
    EXPECT_TRUE(services_.messages.empty());
}

TEST_F(WorkFolderTest, AGivenFolderThatCannotBeUsedIsSaidAndTheSearchGoesOn) {
    const std::string tail = "\nCorvane looks for the game folder itself.";
    const struct {
        const char* name;
        const char* why;
        bool refuse;
    } cases[] = {
        {"missing", "there is no such folder.", false},
        {"a file", "there is no such folder.", false},
        {"no game", "it holds no SoF2MP.exe, so it is not the game's main folder.", false},
        {"marker folder", "it holds no SoF2MP.exe, so it is not the game's main folder.", false},
        {"refused", "it cannot be opened.", true},
    };
    for (const auto& c : cases) {
        for (bool startHoldsGame : {false, true}) {
            testing::ScratchFolder start;
            FakeInstall install;
            const std::string given = Utf8(start.path() / c.name);
            if (std::string(c.name) == "a file") testing::WriteBytes(given, "not a folder");
            if (std::string(c.name) == "no game") fs::create_directories(given);
            if (std::string(c.name) == "marker folder")
                fs::create_directories(given + "/SoF2MP.exe");
            if (c.refuse) {
                fs::create_directories(given);
                testing::WriteBytes(fs::u8path(given) / "SoF2MP.exe", "MZ");
                install.refused.insert(given);
            }
            if (startHoldsGame) testing::WriteBytes("SoF2MP.exe", "MZ");
            const fs::path recorded = start.path() / "recorded";
            fs::create_directories(recorded);
            testing::WriteBytes(recorded / "SoF2MP.exe", "MZ");
            install.registry[kRecordOrder[0]] = Utf8(recorded);

            testing::RecordingServices services;
            const std::string worked = EnterWorkFolder(services, install, given);
            const std::string prompt =
                "Cannot work in the folder \"" + given + "\": " + c.why + tail;
            EXPECT_EQ(services.messages, (std::vector<Message>{{prompt, 0, "Corvane"}})) << c.name;
            // As if no folder had been given.
            EXPECT_EQ(worked, startHoldsGame ? "" : Utf8(recorded)) << c.name;
            EXPECT_TRUE(
                fs::equivalent(fs::current_path(), startHoldsGame ? start.path() : recorded))
                << c.name;
        }
    }
}

TEST(FolderArgument, IsAllOfTheCommandLineWithoutQuotes) {
    const struct {
        const char* arguments;
        const char* folder;
    } cases[] = {
        {"", ""},
        {"   ", ""},
        {"\"\"", ""},
        {"D:\\Games\\SoF2", "D:\\Games\\SoF2"},
        {"\"D:\\Games\\SoF2\"", "D:\\Games\\SoF2"},
        {"D:\\Games\\SoF2\\", "D:\\Games\\SoF2\\"},
        {"\"D:\\My Games\\SoF2\\\"", "D:\\My Games\\SoF2\\"},  // no escaped quote at the end
        {"D:\\My Games\\Soldier  of Fortune", "D:\\My Games\\Soldier  of Fortune"},
        {"  \t\"C:\\Program Files\\SoF2\"  ", "C:\\Program Files\\SoF2"},
        {"\"C:\\Spiele\\Gr\xC3\xB6\xC3\x9F"
         "e\"",
         "C:\\Spiele\\Gr\xC3\xB6\xC3\x9F"
         "e"},
        {"..\\game", "..\\game"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FolderArgument(c.arguments), c.folder) << c.arguments;
    }
}

TEST(MainWindowCaption, NamesTheFolderShortenedInTheMiddleToFit) {
    // Fits when at most `room` characters long; UTF-8 sequences count as one.
    auto fitting = [](std::size_t room) {
        return [room](const std::string& text) {
            std::size_t characters = 0;
            for (unsigned char c : text) characters += (c & 0xC0) != 0x80;
            return characters <= room;
        };
    };
    const struct {
        const char* folder;
        std::size_t room;
        const char* caption;
    } cases[] = {
        {"", 5, "Corvane"},
        {"D:\\Games\\SoF2", 40, "Corvane - D:\\Games\\SoF2"},
        {"D:\\Games\\SoF2", 23, "Corvane - D:\\Games\\SoF2"},
        {"D:\\Games\\SoF2", 22, "Corvane - D:\\...s\\SoF2"},  // 9 of 13 kept: 3 before, 6 after
        {"C:\\Program Files\\Soldier of Fortune II - Double Helix", 40,
         "Corvane - C:\\Progra... II - Double Helix"},
        {"C:\\\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\\\xE6\xB8\xB8\xE6\x88\x8F\xE6\xB8\xB8", 20,
         "Corvane - C:...\xC3\xBC\\\xE6\xB8\xB8\xE6\x88\x8F\xE6\xB8\xB8"},
        {"D:\\Games\\SoF2", 3, "Corvane - ..."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MainWindowCaption(c.folder, fitting(c.room)), c.caption)
            << c.folder << " in " << c.room;
    }
}

// Drives the test cannot make: the folder calls are answered and recorded here.
class DriveInstall : public platform::InstallServices {
public:
    std::string CurrentFolder() override { return current; }
    bool ChangeCurrentFolder(const std::string& folder) override {
        entered.push_back(folder);
        current = folder;
        return true;
    }
    bool FolderExists(const std::string& folder) override { return folder.size() <= 3; }
    std::string ProgramFolder() override { return {}; }
    std::string RegistryText(RegistryRoot, RegistryView, const std::string&,
                             const std::string&) override {
        return recorded;
    }

    std::string current = "C:\\Users\\player";
    std::string recorded;
    std::vector<std::string> entered;
};

class DriveServices : public testing::RecordingServices {
public:
    bool FileExists(const std::string& path) override {
        asked.push_back(path);
        return path.ends_with(":\\SoF2MP.exe");
    }
    std::vector<std::string> asked;
};

TEST(WorkFolder, ABareDriveIsTheDrivesRootWhereverItComesFrom) {
    const struct {
        const char* given;
        const char* recorded;
        const char* root;
    } cases[] = {
        {"D:", "", "D:\\"},
        {"e:", "", "e:\\"},
        {"D:\\", "", "D:\\"},
        {"", "F:", "F:\\"},
    };
    for (const auto& c : cases) {
        DriveServices services;
        DriveInstall install;
        install.recorded = c.recorded;
        EXPECT_EQ(EnterWorkFolder(services, install, c.given), c.root) << c.given << c.recorded;
        EXPECT_EQ(install.entered, std::vector<std::string>{c.root}) << c.given << c.recorded;
        EXPECT_EQ(services.asked.back(), std::string(c.root) + "SoF2MP.exe") << c.given;
        EXPECT_TRUE(services.messages.empty()) << c.given << c.recorded;
    }
}

}  // namespace
}  // namespace corvane
