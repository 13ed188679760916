#include "menulook/picture_lookup_names.h"

#include <array>

namespace corvane::menulook {
namespace {

// R_LoadImage's order.
constexpr std::array<std::string_view, 3> kLoaderExtensions{"jpg", "png", "tga"};

}  // namespace

std::string ShaderNameOf(std::string_view name) {
    return std::string(name.substr(0, name.find('.')));
}

std::vector<std::string> PictureFileCandidates(std::string_view imageName) {
    const std::string stem = ShaderNameOf(imageName);
    std::vector<std::string> candidates;
    for (const std::string_view loader : kLoaderExtensions)
        candidates.push_back(stem + "." + std::string(loader));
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
