// The picture the engine draws for a shader name in 2D, found as the renderer finds it:
// RE_RegisterShaderNoMip and R_FindShader (OpenJK's codemp/rd-vanilla/tr_shader.cpp),
// R_FindImageFile (tr_image.cpp), R_LoadImage and its loaders (codemp/rd-common/). A name a
// shader script defines draws its first stage's image (shader_script.h); any other draws the
// picture of its name, clamped at its edges.
//
// The steps, on the look's worker thread (look_worker.h, through picture_lookup_game.h):
// PlanShaders over the names the quads use; the search path is made to find FilesOfPlans;
// PictureLibrary reads and decodes. The window then draws what the worker hands over, which reads
// nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "menulook/picture.h"
#include "menulook/shader_script.h"

namespace corvane::menulook {

// The decoded pictures of one library together: one of the largest the renderer takes, and far
// more than the radio menu's art.
inline constexpr std::size_t kMaxLibraryBytes = std::size_t{64} << 20;

// A picture as the renderer keeps it, with how it is sampled past its edges: clamped (GL_CLAMP,
// which the renderer makes GL_CLAMP_TO_EDGE) or repeated (GL_REPEAT).
struct Texture {
    Picture picture;
    bool clamp = true;
};

// The white image, which fills are drawn with: one white pixel (the renderer's has 8 by 8).
const Texture& WhiteTexture();
// The renderer's default image (R_CreateDefaultImage), drawn where a shader cannot be loaded:
// 16 by 16 of red, green, blue and alpha 32 inside a white, opaque border, repeated. The engine
// draws it where a menu draws with a failed shader; the caller chooses whether Corvane does.
const Texture& DefaultTexture();

// A file as the search path has it.
struct GameFile {
    enum class State { kMissing, kRead, kUnreadable };
    State state = State::kMissing;
    std::vector<std::uint8_t> bytes;
};

// How the library reaches the game's files: the caller's search path (the first copy only) and
// Windows' decoder.
struct PictureFiles {
    std::function<GameFile(const std::string& name)> read;
    // The PNG or JPEG `file` as red, green, blue and alpha, rows from the top; or why not, in
    // words for the status line: it cannot be decoded, or it is larger than kMaxPictureSide either
    // way ("larger than 4096 x 4096", checked before decoding).
    std::function<std::variant<Picture, std::string>(std::span<const std::uint8_t> bytes,
                                                     std::string_view file)>
        decode;
};

// What the engine takes for a name before any picture is read.
struct ShaderPlan {
    std::string name;    // as the quads name it
    std::string shader;  // ShaderNameOf(name)
    // RE_RegisterShaderNoMip refuses an empty name and one over kMaxGameNameSize.
    bool refused = false;
    std::optional<ShaderDefinition> definition;  // from the shader scripts
};

std::vector<ShaderPlan> PlanShaders(const ShaderScripts& scripts,
                                    const std::vector<std::string>& names);
// Every file the plans may read, sorted, each once: for the search path to expect.
std::vector<std::string> FilesOfPlans(const std::vector<ShaderPlan>& plans);

// What the library made of a planned name.
struct PictureArt {
    std::string name;                  // as the plan names it
    const Texture* texture = nullptr;  // nullptr: the engine takes its default shader
    std::string problem;               // why there is no texture
};

class PictureLibrary {
public:
    explicit PictureLibrary(std::size_t budget = kMaxLibraryBytes);
    // Reads and decodes the pictures of the plans, each image once, in the plans' order.
    PictureLibrary(const std::vector<ShaderPlan>& plans, const PictureFiles& files,
                   std::size_t budget = kMaxLibraryBytes);

    // Reads and decodes the plan's pictures, unless a plan of that name came before. A texture
    // once loaded stays where it is while more are added.
    void Add(const ShaderPlan& plan, const PictureFiles& files);
    // Whether a plan of that name was added.
    bool Has(std::string_view name) const { return ArtOf(name) != nullptr; }
    // The texture drawn for a planned name, nullptr where the engine takes its default shader.
    const Texture* Find(std::string_view name) const;
    // Why a planned name has no texture, naming the shader or file at fault ("gfx/a: not in the
    // game's files"); empty where it has one, or was not planned.
    std::string_view Problem(std::string_view name) const;
    // The problem of each planned name that has no texture, in the plans' order.
    const std::vector<std::string>& Problems() const { return problems_; }

private:
    struct Image {
        std::string key;  // ImageKeyOf, as the renderer keeps them
        Texture texture;
    };

    const PictureArt* ArtOf(std::string_view name) const;
    const Texture* LoadImage(std::string_view image, bool clamp, const PictureFiles& files,
                             std::string& problem);

    std::list<Image> images_;          // a list, whose textures stay where they are
    std::vector<PictureArt> shaders_;  // in the plans' order
    std::vector<std::string> problems_;
    std::size_t budget_ = 0;
    std::size_t used_ = 0;
};

}  // namespace corvane::menulook
