// The in-game look's art, read and decoded on a thread of its own: the window asks for the
// pictures and fonts its menu draws, and takes back what is ready without ever waiting. The
// latest request wins: one made while an earlier one is served replaces it, between two steps.
// What was read stays read, so no file is read twice, and each step that makes more of the art
// ready hands it over at once.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gamefiles/game_index.h"
#include "menulook/game_font.h"
#include "menulook/look.h"
#include "menulook/look_art.h"
#include "menulook/look_files.h"
#include "menulook/picture_lookup.h"
#include "platform/picture_decoder.h"
#include "platform/thread_sync.h"

namespace corvane::menulook {

class LookWorker {
public:
    // What the worker asks of the program it works for, on the worker's thread.
    class Hands {
    public:
        // More of the art waits to be taken.
        virtual void Ready() = 0;

    protected:
        ~Hands() = default;
    };

    struct Request {
        std::vector<std::string> pictures;  // as the quads name them
        std::vector<std::string> fonts;     // as the menu names them; their pictures come along
        bool operator==(const Request&) const = default;
    };

    using Decode = decltype(PictureFiles::decode);

    // `gameFolder` says, on the worker's thread, whether Corvane works in a game folder.
    LookWorker(gamefiles::GameIndex& index, std::shared_ptr<LookFiles> files,
               std::function<bool()> gameFolder, Hands& hands);
    ~LookWorker();
    LookWorker(const LookWorker&) = delete;
    LookWorker& operator=(const LookWorker&) = delete;

    // The window's side; none of these waits for the work.
    void Ask(Request request);
    // The art as last handed over; never null.
    std::shared_ptr<const LookArt> Art() const;
    // Run ends as soon as the work under way next asks whether it is cancelled.
    void Stop();

    // The worker's thread: serves the latest request, and each later one in turn, until Stop.
    // `decode` is the system's decoder, made on this thread.
    void Run(const Decode& decode);

private:
    struct Store;

    void Serve(const Request& request, std::uint64_t serial, const Decode& decode);
    bool Prepare();
    void LoadFont(const std::string& name, const gamefiles::Cancelled& cancelled);
    bool LoadPictures(const std::vector<std::string>& names, const Decode& decode,
                      const gamefiles::Cancelled& cancelled);
    void Fail(const Request& request);
    void Publish();

    gamefiles::GameIndex& index_;
    std::shared_ptr<LookFiles> files_;
    std::function<bool()> gameFolder_;
    Hands& hands_;

    // The worker's own, but for what is handed over through art_.
    std::shared_ptr<Store> store_;

    mutable platform::Mutex mutex_;
    platform::ConditionVariable wake_;
    std::optional<Request> pending_;  // the latest request, not yet taken by Run
    std::shared_ptr<const LookArt> art_;
    // Read without the lock, by the work that asks whether it is cancelled.
    std::atomic<bool> stopped_{false};
    std::atomic<std::uint64_t> latest_{0};  // the serial of the latest request
};

// What the worker is to read for the look: its pictures and fonts, each font's picture with it.
LookWorker::Request RequestOf(const std::vector<std::string>& fonts, const MenuLook& look);

// The system's PNG and JPEG decoder as the picture lookup asks for it, by the file's extension;
// `decoder` may be null, where the system has none.
LookWorker::Decode SystemDecode(platform::PictureDecoder* decoder);

}  // namespace corvane::menulook
