// The look's part in the game index's pass: what it keeps when its menu cannot be drawn, and how
// many of a folder's loose scripts it holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "gamefiles/game_index.h"
#include "gamefiles/search_path.h"
#include "memory_game_files.h"
#include "menulook/look_files.h"
#include "menulook/refused.h"

namespace corvane::menulook {
namespace {

using corvane::testing::MakeZip;
using corvane::testing::MemoryGameFiles;
using Strings = std::vector<std::string>;

TEST(LookFiles, AMenuTheLookDoesNotDrawNeedsNoFilesButTheScriptsAreListed) {
    MemoryGameFiles files;
    files.Put("base\\pak0.pk3", MakeZip({{"gfx/a.tga", "a", true, {}, {}},
                                         {"shaders/x.shader", "x { }", true, {}, {}}}));
    gamefiles::GameIndex index(files);
    const auto look = std::make_shared<LookFiles>([]() -> MenuNames { throw Refused("no"); });
    ASSERT_TRUE(index.Build(look));
    EXPECT_EQ(look->ShaderScriptNames(), Strings{"x.shader"});
    EXPECT_FALSE(look->Covers("gfx/a.tga"));
}

// Passes on to the files in memory, noting the longest list of names it gives.
class ListCounter : public platform::GameFiles {
public:
    explicit ListCounter(MemoryGameFiles& files) : files_(files) {}
    std::vector<std::string> FilesIn(const std::string& folder, std::string_view extension,
                                     const platform::ListFilter& keep) override {
        std::vector<std::string> names = files_.FilesIn(folder, extension, keep);
        longest = std::max(longest, names.size());
        return names;
    }
    std::unique_ptr<platform::RandomAccessFile> Open(const std::string& path) override {
        return files_.Open(path);
    }
    std::size_t longest = 0;

private:
    MemoryGameFiles& files_;
};

TEST(LookFiles, HoldsNoMoreOfAFoldersLooseScriptsThanTheListHolds) {
    // One more than the list holds, named of 'a' and 'B' so that the folder lists them in the
    // order the engine sorts them into, which then takes it one pass.
    MemoryGameFiles files;
    for (std::size_t i = 0; i <= kMaxShaderScripts; ++i) {
        std::string name;
        for (int bit = 11; bit >= 0; --bit) name += (i >> bit & 1) ? 'B' : 'a';
        files.Put("base\\shaders\\" + name + ".shader", "");
    }
    ListCounter counter(files);
    gamefiles::SearchPath path(counter);
    LookFiles look([] { return MenuNames{}; });
    look.Begin(path);
    ASSERT_TRUE(look.Passed(1, {}));  // base
    EXPECT_EQ(counter.longest, kMaxShaderScripts);
}

}  // namespace
}  // namespace corvane::menulook
