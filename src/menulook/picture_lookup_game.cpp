#include "menulook/picture_lookup_game.h"

#include "gamefiles/name.h"

namespace corvane::menulook {

bool Cover(gamefiles::GameIndex& index, LookFiles& files, const std::vector<std::string>& names,
           const gamefiles::Cancelled& cancelled) {
    std::vector<std::string> missing;
    for (const std::string& name : names) {
        std::string kept = gamefiles::FoldedName(gamefiles::OpenedName(name));
        if (!files.Covers(kept)) missing.push_back(std::move(kept));
    }
    if (!index.KeepAlso(missing, cancelled)) return false;
    files.AlsoCovers(missing);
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

std::optional<ShaderScripts> ReadShaderScripts(gamefiles::GameIndex& index, LookFiles& files,
                                               const gamefiles::Cancelled& cancelled) {
    const std::vector<std::string> listed = files.ShaderScriptNames();
    std::vector<std::string> paths;
    for (const std::string& name : listed) paths.push_back(std::string(kShaderFolder) + "/" + name);
    if (!Cover(index, files, paths, cancelled)) return std::nullopt;
    std::vector<ShaderScript> scripts;
    for (std::size_t i = 0; i < listed.size(); ++i) {
        GameFile file = ReadFirstCopy(index.path(), paths[i], kMaxShaderScriptSize, cancelled);
        if (gamefiles::IsCancelled(cancelled)) return std::nullopt;
        ShaderScript& script = scripts.emplace_back(ShaderScript{listed[i], std::nullopt});
        if (file.state == GameFile::State::kRead)
            script.text.emplace(file.bytes.begin(), file.bytes.end());
    }
    return ShaderScripts(scripts);
}

std::optional<PictureLibrary> LoadPictures(gamefiles::GameIndex& index, LookFiles& files,
                                           const ShaderScripts& scripts,
                                           const std::vector<std::string>& names,
                                           const decltype(PictureFiles::decode)& decode,
                                           const gamefiles::Cancelled& cancelled) {
    const std::vector<ShaderPlan> plans = PlanShaders(scripts, names);
    if (!Cover(index, files, FilesOfPlans(plans), cancelled)) return std::nullopt;
    const PictureFiles pictureFiles{[&](const std::string& name) {
                                        return ReadFirstCopy(index.path(), name,
                                                             kMaxPictureFileSize, cancelled);
                                    },
                                    decode};
    PictureLibrary library(plans, pictureFiles);
    if (gamefiles::IsCancelled(cancelled)) return std::nullopt;
    return library;
}

}  // namespace corvane::menulook
