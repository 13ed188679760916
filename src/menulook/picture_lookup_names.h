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

// R_FindShader's name: without its extension, which COM_StripExtension (OpenJK's
// codemp/qcommon/q_shared.c) takes from the last '.' after the last '/'.
std::string ShaderNameOf(std::string_view name);

// The files R_LoadImage (codemp/rd-common/tr_image_load.cpp) tries, in order: the name as it is
// where its extension is .jpg, .png or .tga in any case, then the name without its extension as
// .jpg, .png and .tga, leaving out the one tried first.
std::vector<std::string> PictureFileCandidates(std::string_view imageName);

// GenerateImageMappingName (codemp/rd-vanilla/tr_image.cpp), the key the renderer finds a
// loaded image by: ASCII letters in lower case, '\' made '/', up to the first '.' anywhere.
std::string ImageKeyOf(std::string_view imageName);

}  // namespace corvane::menulook
