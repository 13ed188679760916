// The picture the engine draws for a shader name in 2D, found as the renderer finds it:
// RE_RegisterShaderNoMip and R_FindShader (OpenJK's codemp/rd-vanilla/tr_shader.cpp),
// R_FindImageFile (tr_image.cpp), R_LoadImage and its loaders (codemp/rd-common/). A name a
// shader script defines draws its first stage's image (shader_script.h); any other draws the
// picture of its name, clamped at its edges.
//
// The steps, on a worker thread (picture_lookup_game.h takes them in the game's search path):
// PlanShaders over the names the quads use; the search path expects FilesOfPlans; PictureLibrary
// reads and decodes. The window then draws with PictureLibrary::Find, which reads nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "menulook/picture.h"
#include "menulook/shader_script.h"

namespace corvane::menulook {

// The decoded pictures of one library together: two of the largest the renderer takes.
inline constexpr std::size_t kMaxLibraryBytes = std::size_t{128} << 20;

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
    // A PNG or JPEG as red, green, blue and alpha, rows from the top; nullopt where it cannot be
    // decoded, or is larger than kMaxPictureSide either way (checked before decoding).
    std::function<std::optional<Picture>(std::span<const std::uint8_t> bytes)> decode;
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

class PictureLibrary {
public:
    PictureLibrary() = default;
    // Reads and decodes the pictures of the plans, each image once, in the plans' order.
    PictureLibrary(const std::vector<ShaderPlan>& plans, const PictureFiles& files,
                   std::size_t budget = kMaxLibraryBytes);

    // The texture drawn for a planned name, nullptr where the engine takes its default shader.
    const Texture* Find(std::string_view name) const;
    // "NAME: why" for each planned name that has no texture, in the plans' order.
    const std::vector<std::string>& Problems() const { return problems_; }

private:
    const Texture* LoadImage(std::string_view image, bool clamp, const PictureFiles& files,
                             std::string& problem);

    std::map<std::string, Texture> images_;  // by ImageKeyOf, as the renderer keeps them
    std::map<std::string, const Texture*, std::less<>> shaders_;
    std::vector<std::string> problems_;
    std::size_t budget_ = 0;
    std::size_t used_ = 0;
};

}  // namespace corvane::menulook
