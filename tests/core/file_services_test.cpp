// The system's file services that Multiple Menus relies on, on real files, and the decisions
// behind those the test systems never refuse.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/read_only.h"
#include "platform/services.h"
#include "test_support.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using testing::kWritable;
using testing::ListTree;
using testing::ReadBytes;
using testing::WriteBytes;

TEST(ClearReadOnlyWith, ClearsOnlyAReadOnlyFileAndReportsEveryFailure) {
    const struct {
        const char* what;
        std::optional<bool> readOnly;
        bool cleared;       // what the clearing call returns
        int calls;          // how often it is made
        const char* error;  // nullptr when nothing is reported
    } cases[] = {
        {"a read-only file", true, true, 1, nullptr},
        {"a file that is not read-only", false, false, 0, nullptr},
        {"a refused clear", true, false, 1,
         "Could not clear the read-only attribute of a\\b.bak: The system's reason."},
        {"attributes that cannot be read", std::nullopt, true, 0,
         "Could not clear the read-only attribute of a\\b.bak: The system's reason."},
    };
    for (const auto& c : cases) {
        int calls = 0;
        std::string error;
        try {
            platform::ClearReadOnlyWith(
                "a\\b.bak", c.readOnly,
                [&] {
                    ++calls;
                    return c.cleared;
                },
                [] { return std::string("The system's reason"); });
        } catch (const platform::FileError& failure) {
            error = failure.what();
        }
        EXPECT_EQ(calls, c.calls) << c.what;
        EXPECT_EQ(error, c.error ? c.error : "") << c.what;
    }
}

TEST(FileServices, ClearReadOnlyMakesAReadOnlyFileWritableAndNamesAMissingOne) {
    testing::ScratchFolder folder;
    auto& services = platform::SystemServices();
    WriteBytes("copy.bak", "ten");
    fs::permissions("copy.bak", kWritable, fs::perm_options::remove);
    services.ClearReadOnly("copy.bak");
    EXPECT_NE(fs::status("copy.bak").permissions() & fs::perms::owner_write, fs::perms::none);
    services.ClearReadOnly("copy.bak");  // no longer read-only: nothing to do
    try {
        services.ClearReadOnly("missing.bak");
        ADD_FAILURE() << "a missing file was reported as cleared";
    } catch (const platform::FileError& error) {
        EXPECT_EQ(error.path(), "missing.bak");
    }
}

TEST(FileServices, FolderExistsOnlyForAFolder) {
    testing::ScratchFolder folder;
    auto& services = platform::SystemServices();
    fs::create_directories("base/mp");
    WriteBytes("base/mp/file", "x");
    EXPECT_TRUE(services.FolderExists("base\\mp"));
    EXPECT_FALSE(services.FolderExists("base\\mp\\file"));
    EXPECT_FALSE(services.FolderExists("base\\missing"));
    EXPECT_FALSE(services.FileExists("base\\mp"));
}

// The copy is written as the menu is: whole and exact, or not at all, with no temporary file left.
TEST(FileServices, CopyFileAtomicallyWritesTheWholeFileOrNothing) {
    std::string large(200000, '\0');  // several of the copy's reads
    for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>(i * 7 % 251);
    const struct {
        const char* what;
        std::optional<std::string> source;
        bool targetIsFolder;
        bool copied;
    } cases[] = {
        {"a file of several reads", large, false, true},
        {"an empty file", std::string(), false, true},
        {"no file to copy", std::nullopt, false, false},
        {"a folder in the copy's place", "ten", true, false},
    };
    for (const auto& c : cases) {
        testing::ScratchFolder folder;
        if (c.source) WriteBytes("ingame_radio.menu", *c.source);
        if (c.targetIsFolder) {
            fs::create_directory("ingame_radio.menu.bak");
        } else {
            WriteBytes("ingame_radio.menu.bak", "older");
        }
        const auto before = ListTree(folder.path());
        std::string failedPath;
        try {
            platform::SystemServices().CopyFileAtomically("ingame_radio.menu",
                                                          "ingame_radio.menu.bak");
        } catch (const platform::FileError& error) {
            failedPath = error.path();
        }
        EXPECT_EQ(failedPath.empty(), c.copied) << c.what << ": " << failedPath;
        EXPECT_EQ(ListTree(folder.path()), before) << c.what << ": no temporary file stays";
        if (c.copied) {
            EXPECT_EQ(ReadBytes("ingame_radio.menu.bak"), *c.source) << c.what;
            EXPECT_EQ(ReadBytes("ingame_radio.menu"), *c.source) << c.what;
        } else if (!c.targetIsFolder) {
            EXPECT_EQ(ReadBytes("ingame_radio.menu.bak"), "older") << c.what;
        }
    }
}

}  // namespace
}  // namespace corvane
