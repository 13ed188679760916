// Feeds any bytes to the voice library as a game folder in memory: the input is cut into files
// (a byte choosing one of the paths below, two bytes of length, the file's bytes), then the
// index is built, which the look shares, and every token of the first entries asked for with a
// few picks, and the look's scripts and pictures read. Whatever the files, a sound that comes out
// lies within its bytes and within the archives' limits, and the look lists no more scripts than
// the renderer does.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "gamefiles/game_index.h"
#include "gamefiles/zip_archive.h"
#include "memory_game_files.h"
#include "menulook/look_files.h"
#include "menulook/picture_lookup_game.h"
#include "voices/voice_library.h"

namespace {

constexpr std::array<std::string_view, 10> kPaths{
    "base/pak0.pk3",
    "base/pak1.pk3",
    "base/mp/zz.pk3",
    "base/dl_map.pk3",
    "base/scripts/male1.voice",
    "base/mp/scripts/male1.voice",
    "base/sound/radio/x.wav",
    "base/mp/sound/radio/x.mp3",
    "base/sound/radio/y.mp3",
    "base/mp/sound/radio/y.wav",
};
const char* const kTokens[] = {"x", "y", "advance", "affirmative", ""};

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace corvane;
    testing::MemoryGameFiles files;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    while (input.size() >= 3) {
        const std::string_view path = kPaths[static_cast<std::uint8_t>(input[0]) % kPaths.size()];
        const std::size_t length = static_cast<std::uint8_t>(input[1]) |
                                   static_cast<std::size_t>(static_cast<std::uint8_t>(input[2]))
                                       << 8;
        input.remove_prefix(3);
        const std::string_view bytes = input.substr(0, length == 0xFFFF ? input.size() : length);
        files.Put(path, std::string(bytes));
        input.remove_prefix(bytes.size());
    }
    gamefiles::GameIndex index(files);
    voices::VoiceLibrary library(index);
    const auto look = std::make_shared<menulook::LookFiles>([] {
        return menulook::MenuNames{{"x", "gfx/menus/ingame/background.png", "fonts/hud"}, {"hud"}};
    });
    index.Join(look);
    library.Index();
    for (const char* token : kTokens) {
        for (std::uint32_t pick = 0; pick < 3; ++pick) {
            const auto sound = library.SoundFor(token, pick);
            if (!sound) continue;
            Check(sound->bytes.size() <= gamefiles::kMaxEntrySize + voices::kMaxSoundBytes);
            Check(sound->dataOffset <= sound->bytes.size() &&
                  sound->dataSize <= sound->bytes.size() - sound->dataOffset &&
                  sound->dataSize > 0);
        }
    }
    Check(index.Build(look));
    Check(look->ShaderScriptNames().size() <= menulook::kMaxShaderScripts);
    const auto scripts = menulook::ReadShaderScripts(index, *look);
    Check(scripts.has_value());
    const auto decode = [](std::span<const std::uint8_t>, std::string_view) {
        return std::variant<menulook::Picture, std::string>("not decoded");
    };
    const auto pictures = menulook::LoadPictures(
        index, *look, *scripts, {"x", "gfx/menus/ingame/background.png", "fonts/hud"}, decode);
    Check(pictures.has_value());
    return 0;
}
