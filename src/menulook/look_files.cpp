#include "menulook/look_files.h"

#include <algorithm>

#include "gamefiles/name.h"
#include "menulook/game_font.h"
#include "menulook/look_art.h"
#include "menulook/menu_parse.h"
#include "menulook/picture_lookup_names.h"
#include "menulook/refused.h"

namespace corvane::menulook {
namespace {

// A name as the search path keeps its copies.
std::string KeptName(std::string_view name) {
    return gamefiles::FoldedName(gamefiles::OpenedName(name));
}

// The name an entry listed as a script is read by: "shaders/" and the name it is listed by.
bool IsReadName(std::string_view name) {
    return name.size() > kShaderFolder.size() && name[kShaderFolder.size()] == '/';
}

}  // namespace

MenuNames NamesOf(const MenuLook& look, std::vector<std::string> fonts) {
    MenuNames names{PicturesOf(look), std::move(fonts)};
    for (const std::string& font : names.fonts) {
        std::string picture = FontPicture(font);
        if (std::find(names.pictures.begin(), names.pictures.end(), picture) ==
            names.pictures.end())
            names.pictures.push_back(std::move(picture));
    }
    return names;
}

MenuNames NamesOf(std::string_view menuFile) {
    const MenuDef menu = ReadRadioMenu(menuFile);
    return NamesOf(LookOf(menu, {}, nullptr), FontsNamed(menu));
}

void LookFiles::Begin(gamefiles::SearchPath& path) {
    path_ = &path;
    files_.clear();
    places_.clear();
    listed_.clear();
    listing_.clear();
    taken_.clear();
    archive_ = 0;
    also_.clear();
    MenuNames names;
    try {
        names = names_();
    } catch (const Refused&) {
        return;  // a menu the look does not draw needs no files
    }
    for (const std::string& picture : names.pictures) {
        for (const std::string& candidate : PictureFileCandidates(picture))
            files_.push_back(KeptName(candidate));
    }
    for (const std::string& font : names.fonts) files_.push_back(KeptName(FontFilePath(font)));
    std::sort(files_.begin(), files_.end());
    files_.erase(std::unique(files_.begin(), files_.end()), files_.end());
}

bool LookFiles::IsFile(std::string_view name) const {
    return std::binary_search(files_.begin(), files_.end(), name, std::less<>());
}

bool LookFiles::Wants(std::size_t archive, std::string_view name) {
    if (archive != archive_) {
        archive_ = archive;
        listing_.clear();
        taken_.clear();
    }
    const std::size_t folder = path_->FolderOf(archive);
    const bool wanted = IsFile(name) ? !path_->Keeps(folder, name) : WantsScript(folder, name);
    // Of a name the archive holds more than once, the game sees the first.
    return wanted && taken_.emplace(name).second;
}

// A script listed first here, while the list has room; and the first copy in this folder of a
// script listed before, under the name it is read by.
bool LookFiles::WantsScript(std::size_t folder, std::string_view name) {
    if (name.size() > kMaxListedName || !ListsShaderEntry(name)) return false;
    const std::string_view listed = ListedShaderName(name);
    if (listed_.contains(listed) || listing_.contains(listed))
        return IsReadName(name) && !path_->Keeps(folder, name);
    if (listed_.size() + listing_.size() >= kMaxShaderScripts) return false;
    listing_.emplace(listed);
    return true;
}

bool LookFiles::Met(std::size_t archive, std::vector<gamefiles::ZipEntry> entries,
                    const gamefiles::Cancelled&) {
    ListedPlace& place = places_.emplace_back();
    for (gamefiles::ZipEntry& entry : entries) {
        if (!IsFile(entry.name)) {
            if (listed_.emplace(ListedShaderName(entry.name)).second)
                place.names.push_back(entry.name);
            if (!IsReadName(entry.name)) continue;
        }
        path_->Keep(archive, std::move(entry));
    }
    listing_.clear();
    taken_.clear();
    return true;
}

bool LookFiles::Passed(std::size_t folder, const gamefiles::Cancelled&) {
    std::size_t count = 0;
    places_.push_back({true, path_->files().FilesIn(std::string(gamefiles::kSearchFolders[folder]) +
                                                        "\\" + std::string(kShaderFolder),
                                                    ".shader", [&count](std::string_view) {
                                                        return count++ < kMaxShaderScripts;
                                                    })});
    Relist();
    return true;
}

void LookFiles::Relist() {
    listed_.clear();
    for (const std::string& name : ListShaderScripts(places_))
        listed_.insert(gamefiles::FoldedName(name));
}

void LookFiles::AlsoCovers(const std::vector<std::string>& names) {
    also_.insert(names.begin(), names.end());
}

bool LookFiles::Covers(std::string_view name) const {
    if (IsFile(name) || also_.contains(name)) return true;
    return name.size() <= kMaxListedName && ListsShaderEntry(name) && IsReadName(name) &&
           listed_.contains(ListedShaderName(name));
}

}  // namespace corvane::menulook
