#include "windows/game_look.h"

#include <windows.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <span>

#include "menufile/menu_writer.h"
#include "menulook/look_art.h"
#include "menulook/menu_parse.h"
#include "menulook/refused.h"
#include "platform/picture_decoder.h"

namespace corvane::gui {
namespace {

// Less than the voices' wait, which may follow it, so that both together stay short.
constexpr DWORD kStopWait = 60;  // milliseconds

// Every picture and font Corvane's menu may draw: the menu as OK writes it with its background.
menulook::MenuNames MenuNames() {
    MenuSelection selection;
    selection.mode = MenuMode::Single;
    selection.transparent = false;
    return menulook::NamesOf(FormatMenuFile(selection));
}

// The stand-in's widths for the fonts it stands in for; nothing for those still being read.
class ArtMeasure final : public menulook::TextMeasure {
public:
    ArtMeasure(const menulook::LookArt& art, const StandInFont& standIn)
        : art_(art), standIn_(standIn) {}
    int Width(std::string_view text, const std::string& font, float scale) const override {
        return menulook::NeedsStandIn(art_, font) ? standIn_.Width(text, font, scale) : 0;
    }

private:
    const menulook::LookArt& art_;
    const StandInFont& standIn_;
};

}  // namespace

struct GameLook::Work final : menulook::LookWorker::Hands {
    Work(gamefiles::GameIndex& index, std::function<bool()> gameFolder)
        // new, not make_shared: see VoiceLibrary's constructor.
        : worker(index, std::shared_ptr<menulook::LookFiles>(new menulook::LookFiles(MenuNames)),
                 std::move(gameFolder), *this) {}

    // Told once until the window next paints, however much more comes before: it paints it all.
    void Ready() override {
        std::lock_guard lock(mutex);
        if (ready && !told.exchange(true)) ready();
    }

    // The decoder is made, used and let go on this thread.
    static DWORD WINAPI Run(void* work) {
        const std::unique_ptr<platform::PictureDecoder> decoder =
            platform::MakeSystemPictureDecoder();
        static_cast<Work*>(work)->worker.Run(menulook::SystemDecode(decoder.get()));
        return 0;
    }

    menulook::LookWorker worker;
    std::mutex mutex;
    std::function<void()> ready;
    std::atomic<bool> told{false};
};

GameLook::GameLook(gamefiles::GameIndex& index, std::function<bool()> gameFolder)
    : work_(new Work(index, std::move(gameFolder))) {}

GameLook::~GameLook() {
    Listen({});
    work_->worker.Stop();
    if (thread_) {
        const bool ended = WaitForSingleObject(thread_, kStopWait) == WAIT_OBJECT_0;
        CloseHandle(thread_);
        if (!ended) return;  // the work stays with the thread, which ends with the process
    }
    delete work_;
}

void GameLook::Listen(std::function<void()> ready) {
    std::lock_guard lock(work_->mutex);
    work_->ready = std::move(ready);
}

std::string GameLook::Paint(std::string_view menuFile, const LookPixels& pixels) {
    work_->told = false;  // before the art is taken: what comes after it is told anew
    const Parsed& parsed = Parse(menuFile);
    if (!parsed.menu) return "the menu cannot be drawn: " + parsed.refusal;
    const std::shared_ptr<const menulook::LookArt> art = work_->worker.Art();
    const ArtMeasure measure(*art, standIn_);
    const menulook::MenuLook look = menulook::LookOf(
        *parsed.menu, [&art](const std::string& font) { return menulook::FontOf(*art, font); },
        &measure);
    Ask(menulook::RequestOf(parsed.fonts, look));
    Draw(look, *art, pixels);
    return menulook::LookStatus(*art, parsed.fonts, look);
}

const GameLook::Parsed& GameLook::Parse(std::string_view menuFile) {
    if (parsed_ && parsed_->file == menuFile) return *parsed_;
    parsed_.emplace().file = menuFile;
    try {
        parsed_->menu = menulook::ReadRadioMenu(menuFile);
        parsed_->fonts = menulook::FontsNamed(*parsed_->menu);
    } catch (const menulook::Refused& refused) {
        parsed_->refusal = refused.what();
    }
    return *parsed_;
}

void GameLook::Ask(const menulook::LookWorker::Request& request) {
    if (asked_ == request) return;
    Start();
    work_->worker.Ask(request);
    asked_ = request;
}

// The quads in order, each stand-in text before the quad it names.
void GameLook::Draw(const menulook::MenuLook& look, const menulook::LookArt& art,
                    const LookPixels& pixels) {
    canvas_.Attach(pixels.pixels, pixels.width, pixels.height,
                   static_cast<std::size_t>(std::max(pixels.width, 0)));
    const menulook::CanvasTransform transform{0, 0, pixels.scale, pixels.scale};
    const auto lookup = [&art](std::string_view picture) {
        return menulook::TextureOf(art, picture);
    };
    const std::span<const menulook::Quad> quads(look.quads);
    std::size_t from = 0;
    for (const menulook::StandInText& text : look.standIns) {
        canvas_.Draw(quads.subspan(from, text.before - from), lookup, transform);
        from = text.before;
        if (pixels.dc && menulook::NeedsStandIn(art, text.text.font))
            standIn_.Draw(pixels.dc, text.text, pixels.scale);
    }
    canvas_.Draw(quads.subspan(from), lookup, transform);
}

// Once; without a thread the look shows no art.
void GameLook::Start() {
    if (started_) return;
    started_ = true;
    thread_ = CreateThread(nullptr, 0, Work::Run, work_, 0, nullptr);
}

}  // namespace corvane::gui
