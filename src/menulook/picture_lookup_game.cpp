#include "menulook/picture_lookup_game.h"

#include "gamefiles/name.h"
#include "menulook/shader_script_list.h"

namespace corvane::menulook {
namespace {

// Keeps in each archive the entries the path expects; false when cancelled.
bool KeepExpected(gamefiles::SearchPath& path, const gamefiles::Cancelled& cancelled) {
    for (std::size_t archive = 0; archive < path.ArchiveCount(); ++archive) {
        const std::size_t folder = path.FolderOf(archive);
        const auto wanted = [&](std::string_view name) { return path.Wants(folder, name); };
        auto entries = path.Directory(archive, wanted, cancelled);
        if (gamefiles::IsCancelled(cancelled)) return false;
        if (!entries) continue;
        for (gamefiles::ZipEntry& entry : *entries) path.Keep(archive, std::move(entry));
    }
    return true;
}

GameFile ReadFirstCopy(const gamefiles::SearchPath& path, const std::string& name,
                       std::uint64_t maxSize, const gamefiles::Cancelled& cancelled) {
    const std::optional<gamefiles::Copy> copy = path.Find(name);
    if (!copy) return {};
    std::optional<std::vector<std::uint8_t>> bytes = path.Read(*copy, maxSize, cancelled);
    if (!bytes) return {GameFile::State::kUnreadable, {}};
    return {GameFile::State::kRead, std::move(*bytes)};
}

// The search path's places in its order: each folder's archives, then its loose files.
std::optional<std::vector<ListedPlace>> ShaderScriptPlaces(gamefiles::SearchPath& path,
                                                           platform::GameFiles& files,
                                                           const gamefiles::Cancelled& cancelled) {
    const auto isScript = [](std::string_view name) {
        return gamefiles::StartsWithFolded(name, kShaderFolder) &&
               gamefiles::EndsWithFolded(name, ".shader");
    };
    std::vector<ListedPlace> places;
    std::size_t archive = 0;
    for (std::size_t folder = 0; folder < gamefiles::kSearchFolders.size(); ++folder) {
        for (; archive < path.ArchiveCount() && path.FolderOf(archive) == folder; ++archive) {
            auto entries = path.Directory(archive, isScript, cancelled);
            if (gamefiles::IsCancelled(cancelled)) return std::nullopt;
            ListedPlace& place = places.emplace_back();
            for (const gamefiles::ZipEntry& entry :
                 entries.value_or(std::vector<gamefiles::ZipEntry>{}))
                place.names.push_back(entry.name);
        }
        places.push_back({true, files.FilesIn(std::string(gamefiles::kSearchFolders[folder]) +
                                                  "\\" + std::string(kShaderFolder),
                                              ".shader", [](std::string_view) { return true; })});
    }
    return places;
}

}  // namespace

std::optional<ShaderScripts> ReadShaderScripts(gamefiles::SearchPath& path,
                                               platform::GameFiles& files,
                                               const gamefiles::Cancelled& cancelled) {
    const auto places = ShaderScriptPlaces(path, files, cancelled);
    if (!places) return std::nullopt;
    const std::vector<std::string> listed = ListShaderScripts(*places);
    std::vector<std::string> expected;
    for (const std::string& name : listed)
        expected.push_back(gamefiles::FoldedName(std::string(kShaderFolder) + "/" + name));
    path.Expect(expected);
    if (!KeepExpected(path, cancelled)) return std::nullopt;
    std::vector<ShaderScript> scripts;
    for (std::size_t i = 0; i < listed.size(); ++i) {
        GameFile file = ReadFirstCopy(path, expected[i], kMaxShaderScriptSize, cancelled);
        if (gamefiles::IsCancelled(cancelled)) return std::nullopt;
        ShaderScript& script = scripts.emplace_back(ShaderScript{listed[i], std::nullopt});
        if (file.state == GameFile::State::kRead)
            script.text.emplace(file.bytes.begin(), file.bytes.end());
    }
    return ShaderScripts(scripts);
}

std::optional<PictureLibrary> LoadPictures(
    gamefiles::SearchPath& path, const ShaderScripts& scripts,
    const std::vector<std::string>& names,
    const std::function<std::optional<Picture>(std::span<const std::uint8_t>)>& decode,
    const gamefiles::Cancelled& cancelled) {
    const std::vector<ShaderPlan> plans = PlanShaders(scripts, names);
    path.Expect(FilesOfPlans(plans));
    if (!KeepExpected(path, cancelled)) return std::nullopt;
    const PictureFiles files{[&](const std::string& name) {
                                 return ReadFirstCopy(path, name, kMaxPictureFileSize, cancelled);
                             },
                             decode};
    PictureLibrary library(plans, files);
    if (gamefiles::IsCancelled(cancelled)) return std::nullopt;
    return library;
}

}  // namespace corvane::menulook
