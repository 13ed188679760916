#include "menulook/picture_lookup_names.h"

#include <array>

#include "menulook/shader_script_tokens.h"

namespace corvane::menulook {
namespace {

// R_ImageLoader_Init's order.
constexpr std::array<std::string_view, 3> kLoaderExtensions{"jpg", "png", "tga"};

// COM_GetExtension: after the last '.' that follows the last '/', or none.
std::size_t ExtensionDot(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    const std::size_t slash = name.rfind('/');
    if (dot == std::string_view::npos) return dot;
    return slash == std::string_view::npos || slash < dot ? dot : std::string_view::npos;
}

}  // namespace

std::string ShaderNameOf(std::string_view name) {
    return std::string(name.substr(0, ExtensionDot(name)));
}

std::vector<std::string> PictureFileCandidates(std::string_view imageName) {
    const std::size_t dot = ExtensionDot(imageName);
    const std::string_view extension =
        dot == std::string_view::npos ? std::string_view() : imageName.substr(dot + 1);
    std::vector<std::string> candidates;
    std::string_view tried;
    for (const std::string_view loader : kLoaderExtensions) {
        if (SameShaderName(extension, loader)) {
            candidates.emplace_back(imageName);
            tried = loader;
        }
    }
    const std::string_view stem = imageName.substr(0, dot);
    for (const std::string_view loader : kLoaderExtensions) {
        if (loader != tried) candidates.push_back(std::string(stem) + "." + std::string(loader));
    }
    return candidates;
}

std::string ImageKeyOf(std::string_view imageName) {
    std::string key;
    for (const char c : imageName.substr(0, kMaxGameNameSize)) {
        if (c == '.') break;
        key += c == '\\' ? '/' : c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return key;
}

}  // namespace corvane::menulook
