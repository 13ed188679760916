// The archive reader on the fixture archives and on archives written here: stored and deflated
// entries come out whole whatever extra fields and comments a zip tool writes, each refused one
// yields nothing, and no read goes past the archive.
#include <gtest/gtest.h>
#include <zlib.h>

#include "gamefiles/crc32.h"
#include "gamefiles/little_endian.h"
#include "gamefiles/zip_archive.h"
#include "gamefiles/zip_entry_reader.h"
#include "voice_test_support.h"

namespace corvane::voices {
namespace {

using testing::MakeZip;
using testing::MemoryFile;
using testing::Noise;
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
    // A zip64 field beside real 32-bit sizes, as some tools write: the game's reader passes over
    // every extra field.
    const std::string zip64Extra("\x01\0\x10\0\xff\xff\xff\xff\0\0\0\0\xff\xff\xff\xff\0\0\0\0",
                                 20);
    const std::string centralExtra = std::string("UT\x05\0\x03\x01\x02\x03\x04", 9) + zip64Extra;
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

// Voices are seconds long, but the game's own run to hundreds of KB; the cap on a whole read lies
// far above. A larger entry is readable still, from its start.
TEST(VoiceArchive, ReadsEntriesWholeUpToTheCap) {
    std::string voice(300 * 1024, '\0');
    for (std::size_t i = 0; i < voice.size(); ++i) voice[i] = static_cast<char>((i * i) >> 7);
    const std::string atCap(gamefiles::kMaxEntrySize, '\x80');
    const std::string noise = Noise(gamefiles::kMaxEntrySize);  // many pieces, none alike
    const std::string zip = MakeZip({{"voice.wav", voice, true, {}, {}},
                                     {"stored.wav", voice, false, {}, {}},
                                     {"cap.wav", atCap, true, {}, {}},
                                     {"storedcap.wav", noise, false, {}, {}},
                                     {"over.wav", atCap + "x", true, {}, {}}});
    MemoryFile file(zip);
    EXPECT_EQ(ReadNamed(file, "voice.wav"), Bytes(voice));
    EXPECT_EQ(ReadNamed(file, "stored.wav"), Bytes(voice));
    EXPECT_EQ(ReadNamed(file, "cap.wav"), Bytes(atCap));
    EXPECT_EQ(ReadNamed(file, "storedcap.wav"), Bytes(noise));
    const auto entries = gamefiles::ReadZipDirectory(file);
    ASSERT_TRUE(entries);
    const gamefiles::ZipEntry& over = entries->back();
    EXPECT_FALSE(gamefiles::ReadZipEntry(file, over)) << "over the cap: not read whole";
    ASSERT_TRUE(over.readable);
    auto reader = gamefiles::ZipEntryReader::Open(file, over);
    ASSERT_TRUE(reader);
    std::vector<std::uint8_t> start;
    EXPECT_TRUE(reader->ReadTo(start, 1000, {}));
    EXPECT_EQ(start, Bytes(atCap.substr(0, 1000)));
}

// Only as far as asked is read or inflated; the CRC, which only the whole entry can match, is
// checked once its last byte is out.
TEST(VoiceArchive, ReadsAnEntrysStartAsFarAsAsked) {
    const std::string data = Noise(3 * 1024 * 1024);
    const std::size_t asked = 1024 * 1024 + 3;
    for (bool deflated : {false, true}) {
        std::string zip = MakeZip({{"long.wav", data, deflated, {}, {}}});
        for (bool damaged : {false, true}) {
            if (damaged) {
                const std::size_t central = testing::DirectoryStart(zip);
                const std::uint32_t crc = ~gamefiles::Crc32(Bytes(data));
                testing::PutU32(zip, central + 16, crc);
                testing::PutU32(zip, 14, crc);  // the local header's
            }
            MemoryFile file(zip);
            const auto entries = gamefiles::ReadZipDirectory(file);
            ASSERT_TRUE(entries);
            auto reader = gamefiles::ZipEntryReader::Open(file, entries->front());
            ASSERT_TRUE(reader);
            file.furthest = 0;
            std::vector<std::uint8_t> bytes;
            EXPECT_TRUE(reader->ReadTo(bytes, asked, {})) << deflated << damaged;
            EXPECT_EQ(bytes, Bytes(data.substr(0, asked))) << deflated << damaged;
            // The data starts after the 30-byte local header and the name.
            const std::size_t reach = 38 + asked + (deflated ? 64 * 1024 + 1024 : 0);
            EXPECT_LE(file.furthest, reach) << deflated << damaged;
            EXPECT_EQ(reader->ReadTo(bytes, data.size(), {}), !damaged) << deflated << damaged;
        }
    }
}

// An entry comes out as its directory says, or not at all: its deflate stream ends with its data,
// its data ends before the directory, and its start is made, not padded.
TEST(VoiceArchive, RefusesAnEntryThatDoesNotComeOutAsItSays) {
    const std::string data = Noise(5000);
    struct Case {
        const char* what;
        bool deflated;
        std::string trailer;  // after the stream
        int more;             // bytes claimed beyond the data, in both headers; fewer below 0
        std::size_t asked;    // of the entry's start
    };
    const Case cases[] = {
        {"a byte after the deflate stream", true, "x", 0, data.size()},
        {"stored data reaching into the directory", false, "", 100, data.size() + 100},
        {"a start past the end of the deflate stream", true, "", 100, data.size() + 50},
        {"a deflate stream that makes more than its size", true, "", -1, data.size() - 1},
    };
    for (const Case& c : cases) {
        std::string zip = MakeZip({{"a.wav", data, c.deflated, {}, {}, c.trailer}});
        const std::size_t central = testing::DirectoryStart(zip);
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(zip.data());
        for (const std::size_t field : {std::size_t{24}, c.deflated ? 0 : std::size_t{20}}) {
            if (!field || !c.more) continue;
            const std::uint32_t value =
                gamefiles::ReadU32(bytes + central + field) + static_cast<std::uint32_t>(c.more);
            testing::PutU32(zip, central + field, value);
            testing::PutU32(zip, field - 2, value);  // the local header's
        }
        if (c.more < 0) {
            // The CRC of the bytes claimed, so that only the stream's end can tell.
            const std::uint32_t crc = gamefiles::Crc32(Bytes(data.substr(0, c.asked)));
            testing::PutU32(zip, central + 16, crc);
            testing::PutU32(zip, 14, crc);
        }
        MemoryFile file(zip);
        const auto entries = gamefiles::ReadZipDirectory(file);
        ASSERT_TRUE(entries) << c.what;
        file.furthest = 0;
        auto reader = gamefiles::ZipEntryReader::Open(file, entries->front());
        std::vector<std::uint8_t> out;
        EXPECT_FALSE(reader && reader->ReadTo(out, c.asked, {})) << c.what;
        EXPECT_LE(file.furthest, central) << c.what << ": nothing read past the data";
    }
}

// A deflated entry may claim at most what deflate can make of its compressed size: a larger
// claim is refused before a byte of it is read, and so before a buffer is made for the claim.
TEST(VoiceArchive, RefusesASizeClaimDeflateCannotMake) {
    const std::string base = MakeZip({{"claim.wav", Noise(1000), true, {}, {}}});
    const std::size_t central = testing::DirectoryStart(base);
    const std::uint32_t compressed =
        gamefiles::ReadU32(reinterpret_cast<const std::uint8_t*>(base.data()) + central + 20);
    for (const std::uint32_t over : {0u, 1u}) {
        std::string zip = base;
        const std::uint32_t claim = compressed * 1032 + 64 + over;
        testing::PutU32(zip, central + 24, claim);
        testing::PutU32(zip, 22, claim);  // the local header's, so that the two agree
        MemoryFile file(zip);
        const auto entries = gamefiles::ReadZipDirectory(file);
        ASSERT_TRUE(entries);
        EXPECT_EQ(entries->front().readable, over == 0) << claim;
        const std::uint64_t before = file.bytesRead;
        EXPECT_FALSE(gamefiles::ReadZipEntry(file, entries->front())) << "the sizes are wrong";
        if (over) {
            EXPECT_EQ(file.bytesRead, before) << "nothing of it read";
        }
    }
}

// Zip64 only where its locator lies before the end record, behind any comment up to the longest:
// else 65,535 entries are as many as the record says, as the game reads them.
TEST(VoiceArchive, TakesTheEndRecordAsTheGameDoes) {
    const std::string locator("PK\x06\x07\0\0\0\0\0\0\0\0\0\0\0\0\x01\0\0\0", 20);
    std::vector<ZipItem> most;
    for (int i = 0; i < 65535; ++i) most.push_back({"e" + std::to_string(i), "", false, {}, {}});
    // The locator as the last record's extra field ends the directory, so the archive reads
    // just as well without the look for it.
    std::vector<ZipItem> mostZip64 = most;
    mostZip64.back().centralExtra = locator;
    const ZipItem x{"sound/radio/x.wav", "x", false, {}, {}};
    ZipItem xZip64 = x;
    xZip64.centralExtra = locator;
    const std::string longest(0xFFFF, 'c');
    struct Case {
        const char* what;
        std::string zip;
        std::optional<std::size_t> entries;  // nullopt: refused
    };
    const Case cases[] = {
        {"65,535 entries", MakeZip(most), 65535},
        {"65,535 entries and a zip64 locator", MakeZip(mostZip64), std::nullopt},
        {"the longest comment", MakeZip({x}, longest), 1},
        {"a locator behind the longest comment", MakeZip({xZip64}, longest), std::nullopt},
        {"a locator behind a comment past the first read",
         MakeZip({xZip64}, longest.substr(0, 5000)), std::nullopt},
        {"a locator and no comment", MakeZip({xZip64}), std::nullopt},
    };
    for (const Case& c : cases) {
        MemoryFile file(c.zip);
        const auto entries = gamefiles::ReadZipDirectory(file);
        EXPECT_EQ(entries.has_value(), c.entries.has_value()) << c.what;
        if (entries && c.entries) {
            EXPECT_EQ(entries->size(), *c.entries) << c.what;
        }
    }
}

// However large the directory, it is read a piece at a time, and only the entries asked for kept.
TEST(VoiceArchive, ReadsADirectoryOfAnySizeInPieces) {
    std::vector<ZipItem> items;
    const std::string extra(60000, 'e');
    for (int i = 0; i < 280; ++i) items.push_back({"t/" + std::to_string(i), "", false, {}, extra});
    items.push_back({"sound/radio/x.wav", "wave", true, {}, {}});
    const std::string zip = MakeZip(items);
    ASSERT_GT(zip.size() - 22 - testing::DirectoryStart(zip), 16u * 1024 * 1024);
    MemoryFile file(zip);
    const auto sounds = gamefiles::ReadZipDirectory(
        file, [](std::string_view name) { return name.starts_with("sound/"); });
    ASSERT_TRUE(sounds);
    ASSERT_EQ(sounds->size(), 1u);
    EXPECT_EQ(gamefiles::ReadZipEntry(file, sounds->front()), Bytes("wave"));
    EXPECT_LE(file.largestRead, 128u * 1024);
}

TEST(VoiceArchive, GivesUpWhenCancelled) {
    const std::string big(4 * gamefiles::kMaxEntrySize / 8, 'b');
    const std::string zip =
        MakeZip({{"big.wav", big, true, {}, {}}, {"stored.wav", big, false, {}, {}}});
    MemoryFile file(zip);
    const auto entries = gamefiles::ReadZipDirectory(file);
    ASSERT_TRUE(entries);
    int asked = 0;
    const auto secondLook = [&] { return ++asked > 1; };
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
