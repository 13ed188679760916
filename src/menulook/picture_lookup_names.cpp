#include "menulook/picture_lookup_names.h"

#include <algorithm>
#include <array>

#include "gamefiles/name.h"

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
    return gamefiles::FoldedName(
        imageName.substr(0, std::min(imageName.find('.'), kMaxGameNameSize)));
}

}  // namespace corvane::menulook
