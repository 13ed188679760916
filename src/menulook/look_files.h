// The look's part in the game index's one pass (gamefiles/game_index.h): the files its menu's
// pictures and fonts may be read from, and the shader scripts as the renderer lists them, each
// first copy kept. What the scripts name is known only once they are read; those files are found
// afterwards, with the index's directories read again for them alone (GameIndex::KeepAlso), which
// the game's own scripts seldom make needed for the radio menu, rather than every picture of the
// game kept on the chance.
#pragma once

#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "gamefiles/game_index.h"
#include "menulook/look.h"
#include "menulook/shader_script_list.h"

namespace corvane::menulook {

// The engine holds an archive's names in MAX_ZPATH bytes with its end; a longer script name is
// not listed here.
inline constexpr std::size_t kMaxListedName = 255;

// The names the menu's items draw with, pictures and fonts, each once, in the order first named.
struct MenuNames {
    std::vector<std::string> pictures;  // as the quads name them; neither white nor the default
    std::vector<std::string> fonts;     // as the menu names them
};
// The pictures the look's quads draw, and the fonts with their pictures.
MenuNames NamesOf(const MenuLook& look, std::vector<std::string> fonts);
// Those of the menu as it is drawn with no font to hand. Throws Refused where the file is not a
// radio menu the look draws.
MenuNames NamesOf(std::string_view menuFile);

class LookFiles final : public gamefiles::IndexUser {
public:
    // `names` gives every picture and font the look may ask for, on the thread that makes a pass
    // as it begins (a Refused from it: none).
    explicit LookFiles(std::function<MenuNames()> names) : names_(std::move(names)) {}

    void Begin(gamefiles::SearchPath& path) override;
    bool Wants(std::size_t archive, std::string_view name) override;
    bool Met(std::size_t archive, std::vector<gamefiles::ZipEntry> entries,
             const gamefiles::Cancelled& cancelled) override;
    bool Passed(std::size_t folder, const gamefiles::Cancelled& cancelled) override;

    // Once the pass is done: the scripts' names below "shaders/" in the renderer's order.
    std::vector<std::string> ShaderScriptNames() const { return ListShaderScripts(places_); }
    // Whether the search path's kept entries hold the first copies of the folded name in the
    // archives, so that it is found without another read of their directories.
    bool Covers(std::string_view name) const;
    // The names, folded, whose first copies GameIndex::KeepAlso kept.
    void AlsoCovers(const std::vector<std::string>& names);

private:
    bool IsFile(std::string_view name) const;
    bool WantsScript(std::size_t folder, std::string_view name);
    // What the places list so far, folded.
    void Relist();

    std::function<MenuNames()> names_;
    gamefiles::SearchPath* path_ = nullptr;
    std::vector<std::string> files_;  // folded, sorted: what the menu's names may be read from
    std::vector<ListedPlace> places_;
    std::set<std::string, std::less<>> listed_;  // of the places so far, without "shaders/"
    std::set<std::string, std::less<>> also_;    // kept afterwards
    // Of the archive being read, until its directory is read whole: the names it lists first,
    // and every name taken, of which only the first copy counts.
    std::size_t archive_ = 0;
    std::set<std::string, std::less<>> listing_, taken_;
};

}  // namespace corvane::menulook
