// The names the renderer makes of a picture's name: the shader's, the files it tries and the
// key it keeps an image under.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::menulook {

// MAX_QPATH with its end: the renderer refuses a longer shader or image name.
inline constexpr std::size_t kMaxGameNameSize = 63;

// R_FindShader's name: without its extension, which the engine of the game's years cuts at the
// name's first '.' (COM_StripExtension of the SDK's code/game/q_shared.c, which that engine
// shares; later engines cut at the last '.'), folders and all.
std::string ShaderNameOf(std::string_view name);

// The files R_LoadImage tries, in order: the name without its extension as .jpg, then .png, then
// .tga, whatever extension it was given (the renderer of those years, in the first source release
// of Jedi Academy: codemp/renderer/tr_image.cpp).
std::vector<std::string> PictureFileCandidates(std::string_view imageName);

// GenerateImageMappingName (codemp/rd-vanilla/tr_image.cpp), the key the renderer finds a
// loaded image by: ASCII letters in lower case, '\' made '/', up to the first '.' anywhere.
std::string ImageKeyOf(std::string_view imageName);

}  // namespace corvane::menulook
