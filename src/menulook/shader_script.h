// Shader scripts (shaders/*.shader) as the renderer finds a shader in them for a 2D picture:
// ScanAndLoadShaderFiles, FindShaderInShaderText, ParseShader and ParseStage in OpenJK's
// codemp/rd-vanilla/tr_shader.cpp. Of a definition, Corvane draws only its first stage's image,
// with the default 2D blend and the menu's colour; its blendFunc, rgbGen and alphaGen, alphaFunc,
// tcMod and tcGen, deformVertexes, further stages, an animMap's later frames and a videoMap are
// not drawn.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace corvane::menulook {

// A script is read only up to this size: 1 MiB holds thousands of definitions, more than a
// script of the game's holds; a larger one is left out whole.
inline constexpr std::size_t kMaxShaderScriptSize = 1 << 20;
// All scripts together; those that would go past it, in the renderer's order, are left out.
inline constexpr std::size_t kMaxShaderTextSize = 16 << 20;
inline constexpr std::size_t kMaxShaderStages = 8;      // MAX_SHADER_STAGES
inline constexpr std::size_t kMaxAnimationFrames = 32;  // MAX_IMAGE_ANIMATIONS

struct ShaderScript {
    std::string name;  // as listed, for the reasons a script is left out
    // nullopt where the first copy could not be read whole within kMaxShaderScriptSize.
    std::optional<std::string> text;
};

// The image a stage draws.
struct StageImage {
    // None for a stage naming no image, or only a videoMap. White for "$whiteimage" and for
    // "$lightmap", which a 2D shader has none of, so the renderer gives it the white image.
    enum class Kind { kNone, kFile, kWhite };
    Kind kind = Kind::kNone;
    std::string file;    // as the script names it
    bool clamp = false;  // clampmap and clampanimMap clamp; map and animMap repeat
};

struct ShaderDefinition {
    // False where ParseShader fails: no '{', a stage or the definition not closed, a map without
    // its image, more than kMaxShaderStages stages or none. The renderer then takes its default
    // shader. A keyword the renderer does not know fails nothing here: the game's engine has
    // keywords of its own.
    bool loads = false;
    StageImage first;
    // Every image file the stages name, in their order, each clamped or repeated as its keyword
    // says: the renderer takes its default shader where one is not found.
    std::vector<StageImage> files;
};

class ShaderScripts {
public:
    ShaderScripts() = default;
    // The scripts in the order ListShaderScripts gives. A script is left out whole, as the
    // renderer leaves it out, where a name lacks its '{' or a '{' its '}'.
    explicit ShaderScripts(const std::vector<ShaderScript>& scripts);

    // For each shader name, the definition the renderer takes: the first in the text, which is
    // the scripts' in reverse order, so of two scripts defining a name the later listed wins.
    // Names are compared with ASCII letters without case; nullopt where no script defines it.
    std::vector<std::optional<ShaderDefinition>> Find(const std::vector<std::string>& names) const;

    // "shaders/NAME: why" for each script left out.
    const std::vector<std::string>& LeftOut() const { return leftOut_; }

private:
    std::string text_;  // as the renderer squeezes it
    std::vector<std::string> leftOut_;
};

}  // namespace corvane::menulook
