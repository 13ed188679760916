#include "menulook/picture_lookup.h"

#include <algorithm>
#include <set>
#include <variant>

#include "gamefiles/name.h"
#include "menulook/picture_lookup_names.h"
#include "menulook/quad.h"
#include "menulook/shader_script_tokens.h"
#include "menulook/tga.h"

namespace corvane::menulook {
namespace {

constexpr std::string_view kWhiteImage = "*white", kDefaultImage = "*default";
constexpr int kDefaultSize = 16;  // R_CreateDefaultImage's DEFAULT_SIZE

Texture MakeDefaultTexture() {
    Picture picture{kDefaultSize, kDefaultSize,
                    std::vector<std::uint8_t>(kDefaultSize * kDefaultSize * 4, 32)};
    for (int y = 0; y < kDefaultSize; ++y) {
        for (int x = 0; x < kDefaultSize; ++x) {
            if (x == 0 || y == 0 || x == kDefaultSize - 1 || y == kDefaultSize - 1) {
                for (int c = 0; c < 4; ++c) picture.rgba[(y * kDefaultSize + x) * 4 + c] = 255;
            }
        }
    }
    return {std::move(picture), false};
}

bool IsBuiltIn(std::string_view key) { return key == kWhiteImage || key == kDefaultImage; }

// R_FindImageFile refuses other sizes.
bool IsPowerOfTwo(int side) { return side > 0 && (side & (side - 1)) == 0; }

std::uint32_t ReadBigU32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// LoadPNG's own refusals (codemp/rd-common/tr_image_png.cpp), after which R_LoadImage tries the
// next file: no PNG signature, no header, a colour type other than RGB (2) and RGBA (6), a side
// not a power of two.
std::string PngRefusal(std::span<const std::uint8_t> bytes) {
    constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    constexpr std::size_t kHeaderEnd = 8 + 8 + 13;
    if (bytes.size() < kHeaderEnd ||
        !std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin()))
        return "not a PNG";
    if (std::string_view(reinterpret_cast<const char*>(&bytes[12]), 4) != "IHDR")
        return "not a PNG";
    const std::uint32_t width = ReadBigU32(&bytes[16]), height = ReadBigU32(&bytes[20]);
    const std::uint8_t colourType = bytes[25];
    if (colourType != 2 && colourType != 6) return "a PNG neither RGB nor RGBA";
    if ((width & (width - 1)) != 0 || (height & (height - 1)) != 0)
        return "not a power of two in size";
    return {};
}

struct ClaimedSize {
    std::uint32_t width, height;
};

// The size a JPEG's frame header claims (SOF0 to SOF15, but for DHT, JPG and DAC), its markers
// followed from the start; nullopt where no frame header comes before the scan.
std::optional<ClaimedSize> JpegSize(std::span<const std::uint8_t> b) {
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return std::nullopt;
    for (std::size_t at = 2; at + 4 <= b.size();) {
        const std::uint8_t marker = b[at + 1];
        if (b[at] != 0xFF || marker == 0xDA || marker == 0xD9) return std::nullopt;
        if (marker == 0xFF || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += marker == 0xFF ? 1 : 2;  // a fill byte, or a marker without a segment
            continue;
        }
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
            marker != 0xCC) {
            if (at + 9 > b.size()) return std::nullopt;
            return ClaimedSize{std::uint32_t{b[at + 7]} << 8 | b[at + 8],
                               std::uint32_t{b[at + 5]} << 8 | b[at + 6]};
        }
        at += 2 + (std::size_t{b[at + 2]} << 8 | b[at + 3]);
    }
    return std::nullopt;
}

// What the picture's header claims, PNG or JPEG, read before anything is decoded.
std::optional<ClaimedSize> SizeClaimed(std::span<const std::uint8_t> bytes, bool png) {
    if (!png) return JpegSize(bytes);
    return ClaimedSize{ReadBigU32(&bytes[16]), ReadBigU32(&bytes[20])};  // after PngRefusal
}

std::string SizeText(const Picture& picture) {
    return std::to_string(picture.width) + " x " + std::to_string(picture.height);
}

}  // namespace

const Texture& WhiteTexture() {
    static const Texture white{{1, 1, {255, 255, 255, 255}}, false};
    return white;
}

const Texture& DefaultTexture() {
    static const Texture defaultTexture = MakeDefaultTexture();
    return defaultTexture;
}

std::vector<ShaderPlan> PlanShaders(const ShaderScripts& scripts,
                                    const std::vector<std::string>& names) {
    std::vector<ShaderPlan> plans;
    std::vector<std::string> lookups;
    std::vector<std::size_t> looked;
    for (const std::string& name : names) {
        ShaderPlan plan{name, ShaderNameOf(name), name.empty() || name.size() > kMaxGameNameSize,
                        std::nullopt};
        if (!plan.refused && !gamefiles::SameIgnoringCase(plan.shader, kWhitePicture)) {
            lookups.push_back(plan.shader);
            looked.push_back(plans.size());
        }
        plans.push_back(std::move(plan));
    }
    std::vector<std::optional<ShaderDefinition>> found = scripts.Find(lookups);
    for (std::size_t i = 0; i < looked.size(); ++i)
        plans[looked[i]].definition = std::move(found[i]);
    return plans;
}

std::vector<std::string> FilesOfPlans(const std::vector<ShaderPlan>& plans) {
    std::set<std::string> files;
    const auto add = [&files](std::string_view image) {
        if (IsBuiltIn(ImageKeyOf(image))) return;
        for (const std::string& candidate : PictureFileCandidates(image))
            files.insert(gamefiles::FoldedName(candidate));
    };
    for (const ShaderPlan& plan : plans) {
        if (plan.refused || gamefiles::SameIgnoringCase(plan.shader, kWhitePicture)) continue;
        if (!plan.definition) {
            add(plan.shader);
        } else if (plan.definition->loads) {
            for (const StageImage& file : plan.definition->files) add(file.file);
        }
    }
    return {files.begin(), files.end()};
}

PictureLibrary::PictureLibrary(std::size_t budget) : budget_(budget) {
    images_.push_back({std::string(kWhiteImage), WhiteTexture()});
    images_.push_back({std::string(kDefaultImage), DefaultTexture()});
}

PictureLibrary::PictureLibrary(const std::vector<ShaderPlan>& plans, const PictureFiles& files,
                               std::size_t budget)
    : PictureLibrary(budget) {
    for (const ShaderPlan& plan : plans) Add(plan, files);
}

void PictureLibrary::Add(const ShaderPlan& plan, const PictureFiles& files) {
    if (Has(plan.name)) return;
    std::string problem;
    const Texture* texture = nullptr;
    if (plan.refused) {
        problem = plan.name.empty() ? "a picture without a name"
                                    : plan.name + ": a name longer than 63 characters";
    } else if (gamefiles::SameIgnoringCase(plan.shader, kWhitePicture)) {
        // The menus fill with "white", the white image (quad.h), whatever a script says.
        texture = &images_.front().texture;  // kept first
    } else if (!plan.definition) {
        // RE_RegisterShaderNoMip's picture without a script is clamped.
        texture = LoadImage(plan.shader, true, files, problem);
    } else if (!plan.definition->loads) {
        problem = plan.shader + ": its shader script does not load";
    } else {
        bool all = true;
        for (const StageImage& file : plan.definition->files)
            all = all && LoadImage(file.file, file.clamp, files, problem);
        const StageImage& first = plan.definition->first;
        if (all && first.kind == StageImage::Kind::kWhite) {
            texture = &images_.front().texture;
        } else if (all && first.kind == StageImage::Kind::kFile) {
            texture = LoadImage(first.file, first.clamp, files, problem);
        } else if (all) {
            problem = plan.shader + ": its shader's first stage draws no image";
        }
    }
    if (!texture) problems_.push_back(problem);
    shaders_.push_back({plan.name, texture, texture ? std::string() : std::move(problem)});
}

const PictureArt* PictureLibrary::ArtOf(std::string_view name) const {
    const auto found = std::ranges::find(shaders_, name, &PictureArt::name);
    return found == shaders_.end() ? nullptr : &*found;
}

const Texture* PictureLibrary::Find(std::string_view name) const {
    const PictureArt* art = ArtOf(name);
    return art ? art->texture : nullptr;
}

std::string_view PictureLibrary::Problem(std::string_view name) const {
    const PictureArt* art = ArtOf(name);
    return art ? std::string_view(art->problem) : std::string_view();
}

// R_FindImageFile: an image loaded before under the same key is taken as it is, clamped or not
// as it was first loaded. Of the files R_LoadImage tries, the first that exists and loads counts;
// a PNG or JPEG that does not load lets the next be tried, a TGA that does not load stops the
// engine's menu, and a picture that loads but not in powers of two is refused.
const Texture* PictureLibrary::LoadImage(std::string_view image, bool clamp,
                                         const PictureFiles& files, std::string& problem) {
    if (image.size() > kMaxGameNameSize) {
        problem = std::string(image) + ": a name longer than 63 characters";
        return nullptr;
    }
    const std::string key = ImageKeyOf(image);
    const auto loaded = std::ranges::find(images_, key, &Image::key);
    if (loaded != images_.end()) return &loaded->texture;
    std::optional<Picture> picture;
    std::string tried, why;
    for (const std::string& candidate : PictureFileCandidates(image)) {
        GameFile file = files.read(candidate);
        if (file.state == GameFile::State::kMissing) continue;
        tried = candidate;
        if (file.state == GameFile::State::kUnreadable) {
            problem = candidate + ": unreadable";
            return nullptr;
        }
        if (gamefiles::EndsWithFolded(candidate, ".tga")) {
            auto decoded = DecodeTga(file.bytes);
            if (auto* refusal = std::get_if<std::string>(&decoded)) {
                problem = candidate + ": " + *refusal;
                return nullptr;
            }
            picture = std::move(std::get<Picture>(decoded));
            break;
        }
        const bool png = gamefiles::EndsWithFolded(candidate, ".png");
        const std::string refusal = png ? PngRefusal(file.bytes) : std::string();
        const std::optional<ClaimedSize> claimed =
            refusal.empty() ? SizeClaimed(file.bytes, png) : std::nullopt;
        // Nothing is made of a size the header claims past the textures' largest.
        if (claimed && (claimed->width > kMaxPictureSide || claimed->height > kMaxPictureSide)) {
            problem = candidate + ": larger than 4096 x 4096";
            return nullptr;
        }
        std::variant<Picture, std::string> decoded =
            refusal.empty() ? files.decode(file.bytes, candidate) : refusal;
        if (Picture* done = std::get_if<Picture>(&decoded)) {
            picture = std::move(*done);
            break;
        }
        why = candidate + ": " + std::get<std::string>(decoded);
    }
    if (!picture) {
        problem = !why.empty() ? why : ShaderNameOf(image) + ": not in the game's files";
        return nullptr;
    }
    const std::size_t size = picture->rgba.size();
    if (picture->width > kMaxPictureSide || picture->height > kMaxPictureSide) {
        problem = tried + ": larger than 4096 x 4096";
    } else if (picture->width <= 0 || picture->height <= 0 ||
               size != static_cast<std::size_t>(picture->width) * picture->height * 4) {
        problem = tried + ": a picture Windows cannot decode";
    } else if (!IsPowerOfTwo(picture->width) || !IsPowerOfTwo(picture->height)) {
        problem = tried + ": not a power of two in size (" + SizeText(*picture) + ")";
    } else if (size > budget_ - used_) {
        problem = tried + ": past the memory kept for the menu's pictures";
    } else {
        used_ += size;
        return &images_.emplace_back(Image{key, Texture{std::move(*picture), clamp}}).texture;
    }
    return nullptr;
}

}  // namespace corvane::menulook
