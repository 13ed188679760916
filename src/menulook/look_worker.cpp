#include "menulook/look_worker.h"

#include <algorithm>
#include <deque>
#include <utility>

#include "gamefiles/name.h"
#include "menulook/picture_lookup_game.h"
#include "menulook/refused.h"

namespace corvane::menulook {

// What the worker has read so far; only its thread touches it, but for the art it hands over,
// whose pointers reach into its nodes, which stay where they are as more are added.
struct LookWorker::Store {
    std::optional<bool> gameFolder;
    bool indexed = false;
    std::optional<ShaderScripts> scripts;
    PictureLibrary library;
    std::vector<std::string> planned;  // the names added to the library, in order
    std::deque<GameFont> fonts;        // which fontArt points into
    std::vector<LookArt::Font> fontArt;
    std::vector<LookArt::Art> failed;  // pictures that could not be had
};

LookWorker::LookWorker(gamefiles::GameIndex& index, std::shared_ptr<LookFiles> files,
                       std::function<bool()> gameFolder, Hands& hands)
    : index_(index),
      files_(std::move(files)),
      gameFolder_(std::move(gameFolder)),
      hands_(hands),
      store_(new Store()),  // new, not make_shared: see VoiceLibrary's constructor
      art_(new LookArt()) {
    index_.Join(files_);
}

LookWorker::~LookWorker() = default;

void LookWorker::Ask(Request request) {
    {
        const std::lock_guard lock(mutex_);
        pending_ = std::move(request);
        ++latest_;
    }
    wake_.notify_one();
}

std::shared_ptr<const LookArt> LookWorker::Art() const {
    const std::lock_guard lock(mutex_);
    return art_;
}

void LookWorker::Stop() {
    {
        const std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    wake_.notify_one();
}

void LookWorker::Run(const Decode& decode) {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopped_ || pending_; });
        if (stopped_) return;
        const Request request = std::move(*pending_);
        pending_.reset();
        const std::uint64_t serial = latest_;
        lock.unlock();
        Serve(request, serial, decode);
        lock.lock();
    }
}

// Steps that any request needs are given up only by Stop; the others also for a later request,
// between two steps. A step once begun is done whole, so that nothing half read is kept.
void LookWorker::Serve(const Request& request, std::uint64_t serial, const Decode& decode) {
    const auto cancelled = [this, serial] { return stopped_.load() || latest_.load() != serial; };
    try {
        if (!Prepare() || !*store_->gameFolder) return;
        std::vector<std::string> pictures = request.pictures;
        for (const std::string& font : request.fonts) {
            if (cancelled()) return;
            const LookArt::Font* art = Named(store_->fontArt, font);
            if (!art) {
                LoadFont(font, cancelled);
                art = Named(store_->fontArt, font);
                if (!art) return;  // cancelled
                Publish();
            }
            if (art->font) pictures.push_back(art->font->picture);
        }
        LoadPictures(pictures, decode, cancelled);
    } catch (const std::exception&) {  // memory, as a rule: what is left of the request is lost
        Fail(request);
    }
}

// Once for every request: whether there is a game, its index, its shader scripts. False when
// stopped first.
bool LookWorker::Prepare() {
    const auto stopped = [this] { return stopped_.load(); };
    Store& store = *store_;
    if (!store.gameFolder) {
        store.gameFolder = gameFolder_();
        Publish();
    }
    if (!*store.gameFolder) return true;
    if (!store.indexed) store.indexed = index_.Build(files_, stopped);
    if (store.indexed && !store.scripts)
        store.scripts = ReadShaderScripts(index_, *files_, stopped);
    return store.scripts.has_value();
}

// fonts/NAME.fontdat, read only when it is of the one size the renderer reads.
void LookWorker::LoadFont(const std::string& name, const gamefiles::Cancelled& cancelled) {
    const auto stopped = [this] { return stopped_.load(); };
    const std::string path = FontFilePath(name);
    if (!Cover(index_, *files_, {path}, cancelled)) return;
    std::string problem = "unreadable";
    const std::optional<gamefiles::Copy> copy = index_.path().Find(path);
    std::optional<gamefiles::CopyReader> reader;
    if (!copy) {
        problem = "not in the game's files";
    } else if (!(reader = index_.path().Open(*copy))) {
    } else if (reader->Size() != kFontFileSize) {
        problem = WrongFontFileSize(reader->Size());
    } else if (reader->ReadTo(kFontFileSize, stopped)) {
        try {
            store_->fonts.push_back(ReadGameFont(reader->Bytes(), name));
            store_->fontArt.push_back({name, &store_->fonts.back(), {}});
            return;
        } catch (const Refused& refused) {
            problem = refused.what();
        }
    }
    store_->fontArt.push_back({name, nullptr, path + ": " + problem});
}

bool LookWorker::LoadPictures(const std::vector<std::string>& names, const Decode& decode,
                              const gamefiles::Cancelled& cancelled) {
    Store& store = *store_;
    std::vector<std::string> fresh;
    for (const std::string& name : names) {
        if (!store.library.Has(name) && std::find(fresh.begin(), fresh.end(), name) == fresh.end())
            fresh.push_back(name);
    }
    if (fresh.empty()) return true;
    const std::vector<ShaderPlan> plans = PlanShaders(*store.scripts, fresh);
    if (!Cover(index_, *files_, FilesOfPlans(plans), cancelled)) return false;
    const auto stopped = [this] { return stopped_.load(); };
    const PictureFiles files{[&](const std::string& name) {
                                 return ReadFirstCopy(index_.path(), name, kMaxPictureFileSize,
                                                      stopped);
                             },
                             decode};
    for (const ShaderPlan& plan : plans) {
        if (cancelled()) return false;
        store.library.Add(plan, files);
        if (stopped()) return false;  // what was read for it may be cut short
        store.planned.push_back(plan.name);
        std::erase_if(store.failed, [&](const LookArt::Art& art) { return art.name == plan.name; });
        Publish();
    }
    return true;
}

void LookWorker::Fail(const Request& request) {
    for (const std::string& name : request.pictures) {
        if (!store_->library.Has(name) && !Named(store_->failed, name))
            store_->failed.push_back({name, nullptr, name + ": could not be read"});
    }
    for (const std::string& font : request.fonts) {
        if (!Named(store_->fontArt, font))
            store_->fontArt.push_back({font, nullptr, FontFilePath(font) + ": could not be read"});
    }
    Publish();
}

void LookWorker::Publish() {
    const Store& store = *store_;
    std::shared_ptr<LookArt> art(
        new LookArt{store.failed, store.fontArt, store.gameFolder, store_});
    for (const std::string& name : store.planned) {
        art->pictures.push_back(
            {name, store.library.Find(name), std::string(store.library.Problem(name))});
    }
    {
        const std::lock_guard lock(mutex_);
        art_ = std::move(art);
    }
    hands_.Ready();
}

LookWorker::Request RequestOf(const std::vector<std::string>& fonts, const MenuLook& look) {
    MenuNames names = NamesOf(look, fonts);
    return {std::move(names.pictures), std::move(names.fonts)};
}

LookWorker::Decode SystemDecode(platform::PictureDecoder* decoder) {
    return [decoder](std::span<const std::uint8_t> bytes,
                     std::string_view file) -> std::variant<Picture, std::string> {
        if (!decoder) return "Windows has no decoder for it";
        const platform::PictureFormat format = gamefiles::EndsWithFolded(file, ".png")
                                                   ? platform::PictureFormat::Png
                                                   : platform::PictureFormat::Jpeg;
        std::optional<platform::DecodedPicture> decoded = decoder->Decode(bytes, format);
        if (!decoded) return "a picture Windows cannot decode";
        return Picture{decoded->width, decoded->height, std::move(decoded->rgba)};
    };
}

}  // namespace corvane::menulook
