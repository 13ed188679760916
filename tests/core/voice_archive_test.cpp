// The archive reader on the fixture archives and on archives written here: stored and deflated
// entries come out whole whatever extra fields and comments a zip tool writes, each refused one
// yields nothing, and no read goes past the archive.
#include <gtest/gtest.h>
#include <zlib.h>

#include "gamefiles/crc32.h"
#include "gamefiles/zip_archive.h"
#include "voice_test_support.h"

namespace corvane::voices {
namespace {

using testing::MakeZip;
using testing::MemoryFile;
using testing::ZipItem;

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// What the archive yields for the name: its bytes, or nullopt when it is refused at any step.
std::optional<std::vector<std::uint8_t>> ReadNamed(MemoryFile& file,
                                                   std::string_view name = "sound/radio/x.wav") {
    const auto entries = gamefiles::ReadZipDirectory(file);
    if (!entries) return std::nullopt;
    for (const gamefiles::ZipEntry& entry : *entries) {
        if (entry.name == name) return gamefiles::ReadZipEntry(file, entry);
    }
    return std::nullopt;
}

// The check value of the standard, and zlib's own CRC over every byte value and in two pieces.
TEST(VoiceArchive, EntriesAreCheckedWithTheZipCrc) {
    EXPECT_EQ(gamefiles::Crc32(Bytes("123456789")), 0xCBF43926u);
    EXPECT_EQ(gamefiles::Crc32({}), 0u);
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < 3000; ++i) bytes.push_back(static_cast<std::uint8_t>(i * 7 + i / 256));
    const auto zlib = crc32(0, bytes.data(), static_cast<uInt>(bytes.size()));
    EXPECT_EQ(gamefiles::Crc32(bytes), zlib);
    const std::span<const std::uint8_t> all(bytes);
    EXPECT_EQ(gamefiles::Crc32(all.subspan(1000), gamefiles::Crc32(all.first(1000))), zlib);
}

TEST(VoiceArchive, ReadsStoredAndDeflatedEntries) {
    MemoryFile archive(EmbeddedFile("sounds_8k.pk3"));
    const auto entries = gamefiles::ReadZipDirectory(archive);
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 3u);
    const std::pair<const char*, const char*> expected[] = {
        {"sound/radio/x.wav", "tone_8k_u8_mono.wav"},  // stored
        {"sound/radio/y.mp3", "tone_mpeg1_mono.mp3"},  // deflated
        {"sound/radio/z.mp3", "tone_mpeg2_id3.mp3"},   // stored, its name folded
    };
    for (std::size_t i = 0; i < entries->size(); ++i) {
        EXPECT_EQ((*entries)[i].name, expected[i].first);
        EXPECT_EQ(gamefiles::ReadZipEntry(archive, (*entries)[i]),
                  Bytes(EmbeddedFile(expected[i].second)));
    }
    for (const char* name : {"sounds_22k_stored.pk3", "sounds_22k_deflated.pk3"}) {
        MemoryFile file(EmbeddedFile(name));
        EXPECT_TRUE(ReadNamed(file)) << name;
    }
}

// Zip tools give the local header and the central record extra fields of their own, often of
// different sizes, and may end the archive with a comment.
TEST(VoiceArchive, ReadsPastExtraFieldsAndBehindAComment) {
    const std::string bytes(EmbeddedFile("tone_11k_s16_stereo.wav"));
    const std::string localExtra(
        "UT\x09\0\x03\x01\x02\x03\x04\x05\x06\x07\x08ux\x0b\0\x01\x04"
        "\xe8\x03\0\0\x04\xe8\x03\0\0",
        28);
    const std::string centralExtra("UT\x05\0\x03\x01\x02\x03\x04", 9);
    for (bool deflated : {false, true}) {
        const std::string longComment(5000, 'c');  // past the first read at the end
        for (std::string_view comment :
             {std::string_view(), std::string_view("short"),
              std::string_view("a comment longer than the end record itself\r\n"),
              std::string_view(longComment)}) {
            const std::string zip =
                MakeZip({{"sound/a.wav", "first", deflated, centralExtra, localExtra},
                         {"sound/radio/x.wav", bytes, deflated, localExtra, centralExtra}},
                        comment);
            MemoryFile file(zip);
            EXPECT_EQ(ReadNamed(file), Bytes(bytes)) << deflated << " " << comment;
            EXPECT_EQ(ReadNamed(file, "sound/a.wav"), Bytes("first")) << deflated << " " << comment;
            EXPECT_LE(file.furthest, file.Size());
        }
    }
}

// A game's archive holds thousands of files: its directory is read in pieces, with records
// across their ends and one larger than a piece.
TEST(VoiceArchive, ReadsADirectoryLargerThanOneRead) {
    std::vector<ZipItem> items;
    for (int i = 0; i < 3000; ++i) {
        items.push_back({"models/a/rather/long/folder/name/file" + std::to_string(i) + ".md3",
                         "m",
                         false,
                         {},
                         {}});
    }
    items.push_back({"sound/radio/x.wav", "wave", true, {}, std::string(65000, 'e')});
    items.push_back({"zz.txt", "last", false, {}, {}});
    const std::string zip = MakeZip(items);
    MemoryFile file(zip);
    const auto all = gamefiles::ReadZipDirectory(file);
    ASSERT_TRUE(all);
    EXPECT_EQ(all->size(), items.size());
    EXPECT_EQ(ReadNamed(file), Bytes("wave"));
    EXPECT_EQ(ReadNamed(file, "zz.txt"), Bytes("last"));
    const auto sounds = gamefiles::ReadZipDirectory(
        file, [](std::string_view name) { return name.starts_with("sound/"); });
    ASSERT_TRUE(sounds);
    ASSERT_EQ(sounds->size(), 1u);
    EXPECT_EQ(sounds->front().name, "sound/radio/x.wav");
}

// Voices are seconds long, but the game's own run to hundreds of KB; the cap lies far above.
TEST(VoiceArchive, ReadsEntriesUpToTheCap) {
    std::string voice(300 * 1024, '\0');
    for (std::size_t i = 0; i < voice.size(); ++i) voice[i] = static_cast<char>((i * i) >> 7);
    const std::string atCap(gamefiles::kMaxEntrySize, '\x80');
    const std::string zip = MakeZip({{"voice.wav", voice, true, {}, {}},
                                     {"stored.wav", voice, false, {}, {}},
                                     {"cap.wav", atCap, true, {}, {}},
                                     {"over.wav", atCap + "x", true, {}, {}}});
    MemoryFile file(zip);
    EXPECT_EQ(ReadNamed(file, "voice.wav"), Bytes(voice));
    EXPECT_EQ(ReadNamed(file, "stored.wav"), Bytes(voice));
    EXPECT_EQ(ReadNamed(file, "cap.wav"), Bytes(atCap));
    const auto entries = gamefiles::ReadZipDirectory(file);
    ASSERT_TRUE(entries);
    EXPECT_FALSE(entries->back().readable) << "listed, as the game lists it, but not read";
    EXPECT_FALSE(gamefiles::ReadZipEntry(file, entries->back()));
}

TEST(VoiceArchive, GivesUpWhenCancelled) {
    const std::string big(4 * gamefiles::kMaxEntrySize / 8, 'b');
    const std::string zip =
        MakeZip({{"big.wav", big, true, {}, {}}, {"stored.wav", big, false, {}, {}}});
    MemoryFile file(zip);
    const auto entries = gamefiles::ReadZipDirectory(file);
    ASSERT_TRUE(entries);
    int asked = 0;
    const gamefiles::Cancelled secondLook = [&] { return ++asked > 1; };
    for (const gamefiles::ZipEntry& entry : *entries) {
        asked = 0;
        EXPECT_FALSE(gamefiles::ReadZipEntry(file, entry, secondLook)) << entry.name;
        EXPECT_EQ(asked, 2) << entry.name << ": it looks between pieces of the output";
    }

    std::vector<ZipItem> many;
    for (int i = 0; i < 3000; ++i)
        many.push_back({"sound/a" + std::to_string(i), "", false, {}, {}});
    const std::string large = MakeZip(many);
    MemoryFile directory(large);
    asked = 0;
    EXPECT_FALSE(gamefiles::ReadZipDirectory(directory, {}, secondLook));
    EXPECT_EQ(asked, 2) << "it looks between pieces of the directory";
    EXPECT_TRUE(gamefiles::ReadZipDirectory(directory, {}, [] { return false; }));
}

TEST(VoiceArchive, RefusesBadArchivesAndEntriesWithinTheirBounds) {
    for (std::string_view name : testing::kRefusedArchives) {
        MemoryFile file(EmbeddedFile(name));
        EXPECT_FALSE(ReadNamed(file)) << name;
        EXPECT_LE(file.furthest, file.Size()) << name;
    }
    const auto dotdot = [] {
        MemoryFile file(EmbeddedFile("refused_dotdot.pk3"));
        return gamefiles::ReadZipDirectory(file);
    }();
    ASSERT_TRUE(dotdot) << "the archive itself is good";
    EXPECT_TRUE(dotdot->empty());
}

TEST(VoiceArchive, RefusesTooShortOrEmptyInput) {
    for (std::string_view bytes :
         {std::string_view(), std::string_view("PK\5\6", 4),
          std::string_view("PK\5\6\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\xff\xff", 22)}) {
        MemoryFile file(bytes);
        EXPECT_FALSE(gamefiles::ReadZipDirectory(file));
        EXPECT_LE(file.furthest, file.Size());
    }
    std::string empty("PK\5\6", 4);
    empty.append(18, '\0');
    MemoryFile file(empty);
    const auto entries = gamefiles::ReadZipDirectory(file);
    ASSERT_TRUE(entries);
    EXPECT_TRUE(entries->empty());
}

}  // namespace
}  // namespace corvane::voices
