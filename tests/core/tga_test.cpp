// TGA pictures as the engine's loader reads them, and the ones it must not draw.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "menulook/tga.h"

// The largest single allocation while a probe is open, to see that a header claiming a huge
// picture allocates nothing.
namespace {
std::atomic<bool> probing{false};
std::atomic<std::size_t> largestAllocation{0};
}  // namespace

void* operator new(std::size_t size) {
    if (probing && size > largestAllocation) largestAllocation = size;
    if (void* block = std::malloc(size ? size : 1)) return block;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
// Not inlined, where GCC would take the free for one of what new gave.
[[gnu::noinline]] void operator delete(void* block) noexcept { std::free(block); }
[[gnu::noinline]] void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { operator delete(block); }
void operator delete[](void* block, std::size_t) noexcept { operator delete[](block); }

namespace corvane::menulook {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Pixels = std::vector<std::uint32_t>;  // 0xRRGGBBAA, rows from the top

struct Tga {
    std::uint8_t type = 2;
    std::uint8_t bits = 24;
    std::uint8_t descriptor = 0;
    int width = 1;
    int height = 1;
    Bytes data{};
    Bytes id{};
    std::uint8_t mapType = 0;
    std::uint16_t mapFirst = 0, mapLength = 0;
    std::uint8_t mapEntrySize = 0;
};

void PutU16(Bytes& bytes, int value) {
    bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(value >> 8 & 0xFF));
}

Bytes Encode(const Tga& tga) {
    Bytes bytes{static_cast<std::uint8_t>(tga.id.size()), tga.mapType, tga.type};
    PutU16(bytes, tga.mapFirst);
    PutU16(bytes, tga.mapLength);
    bytes.push_back(tga.mapEntrySize);
    PutU16(bytes, 0);
    PutU16(bytes, 0);
    PutU16(bytes, tga.width);
    PutU16(bytes, tga.height);
    bytes.push_back(tga.bits);
    bytes.push_back(tga.descriptor);
    bytes.insert(bytes.end(), tga.id.begin(), tga.id.end());
    bytes.insert(bytes.end(), tga.data.begin(), tga.data.end());
    return bytes;
}

Pixels PixelsOf(const Picture& picture) {
    Pixels pixels;
    for (std::size_t i = 0; i + 3 < picture.rgba.size(); i += 4) {
        const auto* p = &picture.rgba[i];
        pixels.push_back(std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 |
                         std::uint32_t{p[2]} << 8 | p[3]);
    }
    return pixels;
}

// Blue, green, red as the file holds them.
const Bytes kRed = {0, 0, 255}, kGreen = {0, 255, 0}, kBlue = {255, 0, 0}, kWhite = {255, 255, 255};

Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

struct Decoding {
    const char* what;
    Tga tga;
    int width, height;
    Pixels pixels;
};

TEST(Tga, DecodesEachTypeDepthAndOrigin) {
    const std::uint32_t r = 0xFF0000FF, g = 0x00FF00FF, b = 0x0000FFFF, w = 0xFFFFFFFF;
    const Decoding cases[] = {
        {"24 bits from the bottom left",
         {.width = 2, .height = 2, .data = Join({kRed, kGreen, kBlue, kWhite})},
         2,
         2,
         {b, w, r, g}},
        {"from the top left",
         {.descriptor = 0x20, .width = 2, .height = 2, .data = Join({kRed, kGreen, kBlue, kWhite})},
         2,
         2,
         {r, g, b, w}},
        {"from the bottom right",
         {.descriptor = 0x10, .width = 2, .height = 2, .data = Join({kRed, kGreen, kBlue, kWhite})},
         2,
         2,
         {w, b, g, r}},
        {"from the top right",
         {.descriptor = 0x30, .width = 2, .height = 2, .data = Join({kRed, kGreen, kBlue, kWhite})},
         2,
         2,
         {g, r, w, b}},
        {"interleave and alpha bits are ignored",
         {.descriptor = 0xCF, .width = 1, .height = 2, .data = Join({kRed, kGreen})},
         1,
         2,
         {g, r}},
        {"32 bits keep their alpha",
         {.bits = 32, .descriptor = 0x28, .width = 2, .data = {0x10, 0x20, 0x30, 0x40, 1, 2, 3, 0}},
         2,
         1,
         {0x30201040, 0x03020100}},
        {"8-bit grey",
         {.type = 3, .bits = 8, .width = 3, .data = {0, 0x80, 0xFF}},
         3,
         1,
         {0x000000FF, 0x808080FF, 0xFFFFFFFF}},
        {"a type 2 of 8 bits is grey, as the loader decodes by depth",
         {.bits = 8, .width = 1, .data = {0x40}},
         1,
         1,
         {0x404040FF}},
        {"a type 3 of 24 bits is colour", {.type = 3, .width = 1, .data = kBlue}, 1, 1, {b}},
        {"the image ID is skipped", {.width = 1, .data = kGreen, .id = {1, 2, 3, 4, 5}}, 1, 1, {g}},
        {"an empty colour map is not skipped, as the loader does not",
         {.width = 1, .data = kRed, .mapLength = 256, .mapEntrySize = 24},
         1,
         1,
         {r}},
        {"bytes after the picture are left", {.width = 1, .data = Join({kRed, kGreen})}, 1, 1, {r}},
        {"a run-length run across rows",
         {.type = 10, .width = 2, .height = 2, .data = Join({{0x82}, kRed, {0x00}, kBlue})},
         2,
         2,
         {r, b, r, r}},
        {"a raw packet across rows",
         {.type = 10,
          .width = 2,
          .height = 2,
          .data = Join({{0x02}, kRed, kGreen, kBlue, {0x80}, kWhite})},
         2,
         2,
         {b, w, r, g}},
        {"a run past the end is cut",
         {.type = 10, .width = 2, .height = 1, .data = Join({{0x00}, kGreen, {0xFF}, kRed})},
         2,
         1,
         {g, r}},
        {"a raw packet past the end is cut, its rest unread",
         {.type = 10, .width = 1, .height = 1, .data = Join({{0x05}, kBlue})},
         1,
         1,
         {b}},
        {"32-bit runs keep their alpha",
         {.type = 10, .bits = 32, .width = 2, .data = {0x81, 1, 2, 3, 4}},
         2,
         1,
         {0x03020104, 0x03020104}},
    };
    for (const Decoding& c : cases) {
        SCOPED_TRACE(c.what);
        const auto decoded = DecodeTga(Encode(c.tga));
        ASSERT_TRUE(std::holds_alternative<Picture>(decoded)) << std::get<std::string>(decoded);
        const Picture& picture = std::get<Picture>(decoded);
        EXPECT_EQ(picture.width, c.width);
        EXPECT_EQ(picture.height, c.height);
        EXPECT_EQ(PixelsOf(picture), c.pixels);
    }
}

struct Refusing {
    const char* what;
    Bytes bytes;
    std::string reason;
};

Bytes Cut(Bytes bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

Bytes WithIdLength(Bytes bytes, std::uint8_t length) {
    bytes[0] = length;
    return bytes;
}

TEST(Tga, RefusesWhatTheLoaderRefusesAndBadArt) {
    const Bytes twoByTwo = Encode({.width = 2, .height = 2, .data = Bytes(12, 7)});
    const Bytes runs = Encode(
        {.type = 10, .width = 2, .height = 2, .data = Join({{0x81}, kRed, {0x01}, kRed, kRed})});
    const Refusing cases[] = {
        {"no header", Bytes(17, 0), "cut short"},
        {"colour-mapped", Encode({.type = 1, .mapType = 1}), "a colour-mapped TGA"},
        {"type 0", Encode({.type = 0}), "not a TGA of type 2, 3 or 10"},
        {"type 1 without its map", Encode({.type = 1}), "not a TGA of type 2, 3 or 10"},
        {"type 9", Encode({.type = 9}), "not a TGA of type 2, 3 or 10"},
        {"type 11", Encode({.type = 11}), "not a TGA of type 2, 3 or 10"},
        {"a first map entry", Encode({.data = kRed, .mapFirst = 1}), "a colour-mapped TGA"},
        {"a map of 255", Encode({.data = kRed, .mapLength = 255}), "a colour-mapped TGA"},
        {"map entries of 16 bits", Encode({.data = kRed, .mapEntrySize = 16}),
         "a colour-mapped TGA"},
        {"16 bits", Encode({.bits = 16, .data = {0, 0}}), "not of 8, 24 or 32 bits a pixel"},
        {"16-bit grey", Encode({.type = 3, .bits = 16, .data = {0, 0}}),
         "not of 8, 24 or 32 bits a pixel"},
        {"run-length from the top", Encode({.type = 10, .descriptor = 0x20}),
         "a run-length TGA not stored from the bottom left"},
        {"run-length from the right", Encode({.type = 10, .descriptor = 0x10}),
         "a run-length TGA not stored from the bottom left"},
        {"run-length grey", Encode({.type = 10, .bits = 8}), "a run-length TGA of 8 bits a pixel"},
        {"no width", Encode({.width = 0}), "an empty picture"},
        {"no height", Encode({.height = 0}), "an empty picture"},
        {"4097 wide", Encode({.width = 4097}), "larger than 4096 x 4096"},
        {"4097 high", Encode({.height = 4097}), "larger than 4096 x 4096"},
        {"65535 by 65535", Encode({.width = 65535, .height = 65535}), "larger than 4096 x 4096"},
        {"a pixel short", Cut(twoByTwo, twoByTwo.size() - 1), "cut short"},
        {"an ID longer than the file", WithIdLength(Encode({.width = 1, .data = kRed}), 200),
         "cut short"},
        {"a run cut in its pixel", Cut(runs, 20), "cut short"},
        {"a raw packet cut in its pixels", Cut(runs, runs.size() - 1), "cut short"},
        {"packets ending before the picture", Cut(runs, 22), "cut short"},
    };
    for (const Refusing& c : cases) {
        SCOPED_TRACE(c.what);
        const auto decoded = DecodeTga(c.bytes);
        ASSERT_TRUE(std::holds_alternative<std::string>(decoded));
        EXPECT_EQ(std::get<std::string>(decoded), c.reason);
    }
    ASSERT_TRUE(std::holds_alternative<Picture>(DecodeTga(runs)));
}

// Runs of 128 pixels, the fewest bytes a run-length picture of that size takes.
Bytes LongRuns(int width, int height) {
    Tga tga{.type = 10, .width = width, .height = height};
    const std::size_t pixels = static_cast<std::size_t>(width) * height;
    for (std::size_t done = 0; done < pixels; done += 128) {
        tga.data.push_back(0xFF);
        tga.data.insert(tga.data.end(), kGreen.begin(), kGreen.end());
    }
    return Encode(tga);
}

TEST(Tga, DrawsUpTo4096By4096) {
    for (const auto& [width, height] : {std::pair{4096, 4096}, std::pair{4096, 1}, {1, 4096}}) {
        const auto decoded = DecodeTga(LongRuns(width, height));
        ASSERT_TRUE(std::holds_alternative<Picture>(decoded));
        const Picture& picture = std::get<Picture>(decoded);
        EXPECT_EQ(picture.width, width);
        EXPECT_EQ(picture.rgba.size(), std::size_t(width) * height * 4);
        EXPECT_EQ(picture.rgba[picture.rgba.size() - 3], 255);  // the last pixel's green
    }
    EXPECT_EQ(std::get<std::string>(DecodeTga(LongRuns(4097, 16))), "larger than 4096 x 4096");
}

TEST(Tga, AHeaderClaimingAHugePictureAllocatesNothing) {
    Bytes fewRuns = LongRuns(4096, 4096);
    fewRuns.resize(fewRuns.size() - 4);  // one packet short
    const Bytes cases[] = {Encode({.width = 4096, .height = 4096, .data = Bytes(1000, 0)}),
                           Encode({.bits = 32, .width = 4096, .height = 4096}),
                           Encode({.type = 10, .width = 4096, .height = 4096, .data = {0xFF}}),
                           fewRuns};
    for (const Bytes& bytes : cases) {
        largestAllocation = 0;
        probing = true;
        const auto decoded = DecodeTga(bytes);
        probing = false;
        EXPECT_EQ(std::get<std::string>(decoded), "cut short");
        EXPECT_LT(largestAllocation.load(), std::size_t{1} << 16);
    }
}

}  // namespace
}  // namespace corvane::menulook
