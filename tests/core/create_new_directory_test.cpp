#include <gtest/gtest.h>

#include <filesystem>

#include "gamefolder/create_new_directory.h"
#include "test_support.h"

namespace corvane {
namespace {

// Records the folders asked for; every creation fails, which the routine must ignore.
class FailingFolders : public testing::RecordingServices {
public:
    void CreateFolder(const std::string& path) override {
        folders.push_back(path);
        throw platform::FileError("create the folder", path, "Access is denied.");
    }
};

TEST(CreateNewDirectory, CreatesEachFolderAlongThePathFromTheFourthCharacterOn) {
    const struct {
        const char* path;
        std::vector<std::string> folders;
    } cases[] = {
        {"base\\mp\\ui", {"base", "base\\mp", "base\\mp\\ui"}},
        {"base\\mp\\ui\\", {"base", "base\\mp", "base\\mp\\ui"}},
        {"", {}},
        {"a", {"a"}},  // second pass, after the search starts again at 1
        {"ab", {"ab"}},
        {"ab\\cd", {"ab\\cd"}},            // a backslash at 3 is passed over
        {"a\\b\\c", {"a\\b", "a\\b\\c"}},  // and at 2
        {"abc\\d", {"abc", "abc\\d"}},
        {"C:\\Games\\SoF2", {"C:\\Games", "C:\\Games\\SoF2"}},
        {"\\\\x", {"\\\\x"}},
        {"\xC3\xBC\xC3\xBC\\x", {"\xC3\xBC\xC3\xBC\\x"}},  // counted in characters, not bytes
    };
    for (const auto& c : cases) {
        FailingFolders services;
        EXPECT_NO_THROW(CreateNewDirectory(services, c.path));
        EXPECT_EQ(services.folders, c.folders) << '"' << c.path << '"';
    }
}

TEST(CreateNewDirectory, BuildsRealFoldersAndIgnoresThoseThatExist) {
    testing::ScratchFolder folder;
    testing::RecordingServices services;
    CreateNewDirectory(services, "base\\mp\\ui");
    CreateNewDirectory(services, "base\\mp\\ui");
    EXPECT_TRUE(std::filesystem::is_directory("base/mp/ui"));
    EXPECT_EQ(services.folders.size(), 6u);
}

TEST(CreateNewDirectory, StopsQuietlyWhereAParentCannotBeMade) {
    testing::ScratchFolder folder;
    testing::WriteBytes("base", "a file where the folder should be");
    testing::RecordingServices services;
    EXPECT_NO_THROW(CreateNewDirectory(services, "base\\mp\\ui"));
    EXPECT_EQ(testing::ListTree(folder.path()), std::vector<std::string>{"base"});
}

}  // namespace
}  // namespace corvane
