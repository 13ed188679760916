// The game's radio menu drawn as the game draws it (LookSource), from its own art and font, which
// are read and decoded on a thread of their own (menulook/look_worker.h): the window's thread only
// lays the menu out and draws what is ready.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gamefiles/game_index.h"
#include "menulook/canvas.h"
#include "menulook/look.h"
#include "menulook/look_worker.h"
#include "menulook/menu_defs.h"
#include "windows/look_source.h"
#include "windows/stand_in_font.h"

namespace corvane::gui {

class GameLook final : public LookSource {
public:
    // Joins the index at once, and reads nothing before the first Paint. The index must outlive
    // the thread, which may outlive this object: see the destructor. `gameFolder` says, on the
    // thread, whether Corvane works in a game folder.
    GameLook(gamefiles::GameIndex& index, std::function<bool()> gameFolder);
    // Stops the work and waits a moment for the thread. One stuck in a read the system does not
    // give back is left to end with the process, which it cannot hold up.
    ~GameLook() override;
    GameLook(const GameLook&) = delete;
    GameLook& operator=(const GameLook&) = delete;

    void Listen(std::function<void()> ready) override;
    std::string Paint(std::string_view menuFile, const LookPixels& pixels) override;

private:
    struct Work;  // what the thread uses
    // The menu of a file, read once for as long as the file stays the same.
    struct Parsed {
        std::string file;
        std::optional<menulook::MenuDef> menu;
        std::vector<std::string> fonts;
        std::string refusal;
    };

    const Parsed& Parse(std::string_view menuFile);
    void Ask(const menulook::LookWorker::Request& request);
    void Draw(const menulook::MenuLook& look, const menulook::LookArt& art,
              const LookPixels& pixels);
    void Start();

    Work* work_;  // left to the thread when it does not end in time
    void* thread_ = nullptr;
    bool started_ = false;
    std::optional<Parsed> parsed_;
    std::optional<menulook::LookWorker::Request> asked_;
    StandInFont standIn_;
    menulook::Canvas canvas_;
};

}  // namespace corvane::gui
