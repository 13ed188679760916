// Feeds any bytes, cut into up to four scripts, to the shader script reader and then to the
// picture lookup with no files: neither hangs or grows past the text, and what they find holds
// together.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "menulook/picture_lookup.h"
#include "menulook/shader_script.h"
#include "menulook/shader_script_tokens.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace corvane::menulook;
    if (size == 0) return 0;
    const std::string_view all(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::size_t count = data[0] % 4 + 1, part = all.size() / count;
    std::vector<ShaderScript> scripts;
    std::vector<std::string> names = {"x", "gfx/menus/ingame/background", "white"};
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view text =
            all.substr(i * part, i + 1 == count ? std::string_view::npos : part);
        scripts.push_back({std::to_string(i) + ".shader", std::string(text)});
        ShaderTokens tokens(text);
        names.emplace_back(tokens.Next());  // the first name the script defines, if it is one
        Check(CompressShaderText(text).size() <= text.size());
    }
    const ShaderScripts read(scripts);
    const auto found = read.Find(names);
    Check(found.size() == names.size());
    for (const auto& definition : found) {
        if (!definition) continue;
        Check(definition->files.size() <= all.size());
        for (const StageImage& file : definition->files) {
            Check(file.kind == StageImage::Kind::kFile && !file.file.empty());
            Check(file.file.size() <= kMaxShaderTokenSize);
        }
        if (definition->first.kind == StageImage::Kind::kFile)
            Check(!definition->first.file.empty());
    }
    const auto plans = PlanShaders(read, names);
    const PictureFiles none{[](const std::string&) { return GameFile{}; },
                            [](std::span<const std::uint8_t>, std::string_view) {
                                return std::variant<Picture, std::string>("not decoded");
                            }};
    const PictureLibrary library(plans, none);
    Check(library.Find("white") != nullptr);  // the white image needs no file
    for (const ShaderPlan& plan : plans) {
        Check(plan.refused == (plan.name.empty() || plan.name.size() > 63));
        // Without files only the renderer's own images are found.
        if (const Texture* texture = library.Find(plan.name)) {
            Check(texture->picture.rgba == WhiteTexture().picture.rgba ||
                  texture->picture.rgba == DefaultTexture().picture.rgba);
        }
    }
    return 0;
}
