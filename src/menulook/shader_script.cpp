#include "menulook/shader_script.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "gamefiles/name.h"
#include "menulook/shader_script_tokens.h"

namespace corvane::menulook {
namespace {

bool StartsWithName(std::string_view token, std::string_view prefix) {
    return token.size() >= prefix.size() &&
           gamefiles::SameIgnoringCase(token.substr(0, prefix.size()), prefix);
}

std::string Folded(std::string_view name) {
    std::string folded(name);
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return folded;
}

// ScanAndLoadShaderFiles' check of each script: every name has its braced section. A '#' token
// takes the rest of its line with it.
bool HasItsBraces(std::string_view text) {
    ShaderTokens tokens(text);
    for (;;) {
        const std::string_view name = tokens.Next();
        if (name.empty()) return true;
        if (name[0] == '#') {
            tokens.SkipRestOfLine();
            continue;
        }
        if (tokens.Next() != "{" || !tokens.SkipBracedSection(1)) return false;
    }
}

// ParseStage, for the image and the failures; false where it fails.
bool ReadStage(ShaderTokens& tokens, ShaderDefinition& definition, StageImage& image) {
    for (;;) {
        const std::string_view token = tokens.Next();
        if (token.empty()) return false;
        if (token[0] == '}') return true;
        const bool clampAnimation = gamefiles::SameIgnoringCase(token, "clampanimMap");
        if (gamefiles::SameIgnoringCase(token, "map") ||
            gamefiles::SameIgnoringCase(token, "clampmap")) {
            const std::string_view file = tokens.Next(false);
            if (file.empty()) return false;
            // Only map knows these; clampmap looks for a file of that name.
            const bool map = gamefiles::SameIgnoringCase(token, "map");
            if (map && (gamefiles::SameIgnoringCase(file, "$whiteimage") ||
                        gamefiles::SameIgnoringCase(file, "$lightmap"))) {
                image = {StageImage::Kind::kWhite, {}, false};
                continue;
            }
            image = {StageImage::Kind::kFile, std::string(file), !map};
            definition.files.push_back(image);
        } else if (clampAnimation || gamefiles::SameIgnoringCase(token, "animMap") ||
                   gamefiles::SameIgnoringCase(token, "oneshotanimMap")) {
            if (tokens.Next(false).empty()) return false;  // its frequency
            image = {};
            for (std::size_t frame = 0;; ++frame) {
                const std::string_view file = tokens.Next(false);
                if (file.empty()) break;
                if (frame >= kMaxAnimationFrames) continue;
                StageImage frameImage{StageImage::Kind::kFile, std::string(file), clampAnimation};
                if (frame == 0) image = frameImage;
                definition.files.push_back(std::move(frameImage));
            }
        } else if (gamefiles::SameIgnoringCase(token, "videoMap")) {
            if (tokens.Next(false).empty()) return false;
            image = {};
        } else if (gamefiles::SameIgnoringCase(token, "alphaFunc") ||
                   gamefiles::SameIgnoringCase(token, "depthfunc")) {
            if (tokens.Next(false).empty()) return false;
        }
    }
}

// ParseShader, from just after the shader's name.
ShaderDefinition ReadDefinition(ShaderTokens tokens) {
    ShaderDefinition definition;
    const std::string_view open = tokens.Next();
    if (open.empty() || open[0] != '{') return definition;
    std::size_t stages = 0;
    for (;;) {
        const std::string_view token = tokens.Next();
        if (token.empty()) return definition;
        if (token[0] == '}') break;
        if (token[0] == '{') {
            StageImage image;
            if (stages == kMaxShaderStages || !ReadStage(tokens, definition, image))
                return definition;
            if (stages++ == 0) definition.first = std::move(image);
        } else if (StartsWithName(token, "qer") ||
                   (StartsWithName(token, "q3map") &&
                    !gamefiles::SameIgnoringCase(token, "q3map_material") &&
                    !StartsWithName(token, "q3map_sun") &&
                    !gamefiles::SameIgnoringCase(token, "q3map_surfacelight"))) {
            tokens.SkipRestOfLine();
        }
    }
    definition.loads = stages > 0;
    return definition;
}

}  // namespace

ShaderScripts::ShaderScripts(const std::vector<ShaderScript>& scripts) {
    std::vector<std::string_view> kept;
    std::size_t total = 0;
    for (const ShaderScript& script : scripts) {
        const std::string where = "shaders/" + script.name + ": ";
        if (!script.text || script.text->size() > kMaxShaderScriptSize) {
            leftOut_.push_back(where + "larger than 1 MiB, or unreadable");
            continue;
        }
        // The renderer reads each as a string: it ends at a NUL.
        const std::string_view text =
            std::string_view(*script.text).substr(0, script.text->find('\0'));
        if (total + text.size() + 1 > kMaxShaderTextSize) {
            leftOut_.push_back(where + "past 16 MiB of shader scripts");
        } else if (!HasItsBraces(text)) {
            leftOut_.push_back(where + "a shader without its braces");
        } else {
            kept.push_back(text);
            total += text.size() + 1;
        }
    }
    // Last listed first, each followed by a line break; squeezed all at once, so a comment left
    // open at the end of one script runs on into the next.
    std::string joined;
    joined.reserve(total);
    for (auto text = kept.rbegin(); text != kept.rend(); ++text) joined.append(*text).append("\n");
    text_ = CompressShaderText(joined);
}

std::vector<std::optional<ShaderDefinition>> ShaderScripts::Find(
    const std::vector<std::string>& names) const {
    std::vector<std::optional<ShaderDefinition>> found(names.size());
    // The names sought, folded, sorted; a few, looked up for every name of the text.
    struct Wanted {
        std::string name;
        std::size_t index;
    };
    struct NameOrder {
        bool operator()(const Wanted& a, const std::string& b) const { return a.name < b; }
        bool operator()(const std::string& a, const Wanted& b) const { return a < b.name; }
    };
    std::vector<Wanted> wanted;
    std::size_t longest = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::string name = Folded(names[i]);
        longest = std::max(longest, name.size());
        const auto at = std::upper_bound(wanted.begin(), wanted.end(), name, NameOrder{});
        wanted.insert(at, {std::move(name), i});
    }
    // The renderer looks first in its table of names, which skips the rest of a line after a
    // '#' token, and then, for a name not there, through the text without that rule.
    for (const bool skipHashLines : {true, false}) {
        ShaderTokens tokens(text_);
        while (!wanted.empty()) {
            const std::string_view name = tokens.Next();
            if (name.empty()) break;
            if (skipHashLines && name[0] == '#') {
                tokens.SkipRestOfLine();
                continue;
            }
            auto [first, last] = std::pair(wanted.end(), wanted.end());
            if (name.size() <= longest) {
                std::tie(first, last) =
                    std::equal_range(wanted.begin(), wanted.end(), Folded(name), NameOrder{});
            }
            if (first != last) {
                const ShaderDefinition definition = ReadDefinition(tokens);
                for (auto each = first; each != last; ++each) found[each->index] = definition;
                wanted.erase(first, last);
            }
            tokens.SkipBracedSection(0);
        }
    }
    return found;
}

}  // namespace corvane::menulook
