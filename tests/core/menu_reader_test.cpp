/*
 * Checks how the menu reader turns the bytes of a radio menu file into calls on a RadioMenuView.
 * FakeWindow records those calls, and the tests compare its loaded set, slot positions and call
 * order with what each file should give. The bytes come from the writer, from embedded fixtures,
 * from files written into a scratch folder, or from input files that cut reads short or fail half
 * way. The last tests read put-aside copies, which must end in the same state as LoadFromFile or
 * leave the window alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "menufile/menu_reader.h"
#include "menufile/menu_writer.h"
#include "test_support.h"

namespace corvane {
namespace {
namespace fs = std::filesystem;

using Positions = std::array<std::int16_t, kSlotCount>;
// -1 marks a slot without an entry. All ten values are spelled out because a shorter list would
// fill the rest with 0, which is the first entry of a set and not an empty slot.
constexpr Positions kNothing{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

// The main window as the reader sees it; a call the window could not take fails the test.
class FakeWindow : public RadioMenuView {
public:
    // Only notes the choice and leaves the slots alone, so Consistent can be false between this
    // call and the LoadCommands that follows it.
    void SelectVoiceOption(std::int16_t index) override {
        EXPECT_TRUE(index == 0 || index == 1) << index;
        option = index;
        calls.push_back("optVoice(" + std::to_string(index) + ")");
    }
    void LoadCommands(std::int16_t useStandard) override {
        loaded = useStandard ? VoiceSet::Standard : VoiceSet::Zarn;
        // Loading a set empties every slot, even when the same set is loaded again. The fixtures
        // with a late or repeated marker rely on this to show that earlier slots do not survive.
        positions = kNothing;
        calls.push_back(std::string("LoadCommands(") + (useStandard ? "1" : "0") + ")");
    }
    void RestoreSlot(std::int16_t slot, std::int16_t position) override {
        // ASSERT leaves the method at once, so a bad call neither reads the empty optional below
        // nor writes outside the array.
        ASSERT_TRUE(loaded.has_value()) << "slot " << slot << " restored before LoadCommands";
        ASSERT_GE(slot, 1);
        ASSERT_LE(slot, kSlotCount);
        ASSERT_GE(position, 0);
        // The upper bound belongs to the set loaded last, so the reader has to load a set before
        // it can restore any position in it.
        ASSERT_LT(position, VoiceSetSize(*loaded));
        // Slots count from 1 and the array from 0: slot 10 goes to positions[9].
        positions[slot - 1] = position;
    }

    // The slot boxes list the set of the selected option, as the window's invariant demands.
    bool Consistent() const {
        // Option 1 goes with Standard and 0 with Zarn. Before the first LoadCommands the answer is
        // false, although option already holds 0.
        return loaded.has_value() && option == (*loaded == VoiceSet::Standard ? 1 : 0);
    }

    std::int16_t option = 0;  // Zarn, as designed
    // Empty until the first LoadCommands, which tells a window that was never filled from one
    // showing either set.
    std::optional<VoiceSet> loaded;
    Positions positions = kNothing;
    std::vector<std::string> calls;  // voice options and LoadCommands, in order
};

// Builds the selection whose saved file should read back to these positions.
MenuSelection SelectionOf(VoiceSet set, bool transparent, const Positions& positions) {
    MenuSelection selection;
    selection.mode = MenuMode::Single;
    selection.voiceSet = set;
    selection.transparent = transparent;
    for (int i = 0; i < kSlotCount; ++i) {
        // ItemList counts from 1 while positions count from 0: position 6 asks for index 7, and an
        // empty slot's -1 asks for index 0.
        const auto index = static_cast<std::int16_t>(positions[i] + 1);
        selection.slots[i] = {ItemList(set, index), positions[i]};
    }
    return selection;
}

// Patterns that together put every entry of the set into some slot, plus gaps.
std::vector<Positions> SlotPatterns(VoiceSet set) {
    const std::int16_t size = VoiceSetSize(set);
    std::vector<Positions> patterns{kNothing};
    // Each run fills all ten slots with consecutive entries, and the last one wraps to the start
    // of the set. With 21 entries the runs start at 0, 10 and 20, and the third holds 20, 0, 1 and
    // so on up to 8.
    for (std::int16_t first = 0; first < size; first += kSlotCount) {
        Positions run;
        for (int i = 0; i < kSlotCount; ++i) run[i] = static_cast<std::int16_t>((first + i) % size);
        patterns.push_back(run);
    }
    // Gaps between filled slots and entries out of order. The 20 needs a set of at least 21
    // entries.
    patterns.push_back({-1, 3, -1, 0, 20, -1, -1, 1, 2, -1});
    // Nine empty slots before the last entry of the set: the reader must count each of them, or
    // the entry would land in an earlier slot.
    patterns.push_back({-1, -1, -1, -1, -1, -1, -1, -1, -1, static_cast<std::int16_t>(size - 1)});
    return patterns;
}

TEST(MenuReader, EveryFileTheWriterMakesReadsBackToTheSameChoices) {
    testing::ScratchFolder folder;
    fs::create_directories("base/mp/ui");
    for (VoiceSet set : {VoiceSet::Standard, VoiceSet::Zarn}) {
        for (bool transparent : {false, true}) {
            for (const Positions& positions : SlotPatterns(set)) {
                testing::RecordingServices services;
                MenuSelection selection = SelectionOf(set, transparent, positions);
                // The text of an empty first slot is made to look like a voice command line. It is
                // written inside the slot's text line, so the reader must not take it for a
                // command; if it did, every later position would move down one slot.
                if (positions[0] == -1)
                    selection.slots[0].text = "\t\t\t\texec \"cmd vsay_team x\"";
                SaveToFile(services, kRadioMenuPath, selection);
                FakeWindow window;
                LoadFromFile(services, kRadioMenuPath, window);
                const auto context = ::testing::Message()
                                     << (set == VoiceSet::Standard ? "Standard" : "Zarn")
                                     << (transparent ? " transparent " : " background ")
                                     << ::testing::PrintToString(positions);
                EXPECT_EQ(window.loaded, set) << context;
                EXPECT_TRUE(window.Consistent()) << context;
                EXPECT_EQ(window.positions, positions) << context;
                EXPECT_TRUE(services.messages.empty()) << context;
            }
        }
    }
}

// Hands out at most `piece` bytes per read, so lines run across every kind of read boundary.
class PieceFile : public platform::InputFile {
public:
    // Takes over the file. The piece must be at least 1, since a read of zero bytes would bring
    // the reader no further.
    PieceFile(std::unique_ptr<platform::InputFile> file, std::size_t piece)
        : file_(std::move(file)), piece_(piece) {}
    std::size_t Read(char* buffer, std::size_t size) override {
        // The count that comes back may be smaller than the size asked for, so the reader has to
        // go by the count and not by its buffer size.
        return file_->Read(buffer, std::min(size, piece_));
    }

private:
    std::unique_ptr<platform::InputFile> file_;
    std::size_t piece_;
};

class PieceServices : public testing::RecordingServices {
public:
    explicit PieceServices(std::size_t piece) : piece_(piece) {}
    // Opens through the base class and wraps the result, so a failure to open is passed on before
    // there is any wrapper.
    std::unique_ptr<platform::InputFile> OpenForReading(const std::string& path) override {
        return std::make_unique<PieceFile>(RecordingServices::OpenForReading(path), piece_);
    }

private:
    std::size_t piece_;
};

// A piece of 1 splits every CR LF, marker and token. SIZE_MAX never wins the min in
// PieceFile::Read, so it leaves the reads as the reader asks for them.
constexpr std::size_t kPieces[] = {1, 2, 3, 7, 64, SIZE_MAX};

// The calls are compared whole and in order, so a LoadCommands too many fails the test even when
// the slots end up right.
struct FixtureCase {
    const char* fixture;
    std::vector<std::string> calls;
    Positions positions;
};

// The reader starts with the Standard set before it has seen any marker, so even an empty file
// gives these two calls.
const std::vector<std::string> kStandardOnly{"optVoice(1)", "LoadCommands(1)"};
// A Zarn marker adds a second pair; it does not replace the first.
const std::vector<std::string> kThenZarn{"optVoice(1)", "LoadCommands(1)", "optVoice(0)",
                                         "LoadCommands(0)"};

TEST(MenuReader, HandEditedFilesAreReadLineByLine) {
    std::vector<std::string> zarnTwice = kThenZarn;
    // A second marker repeats both calls although Zarn is already loaded, and so clears the slots
    // once more.
    zarnTwice.insert(zarnTwice.end(), {"optVoice(0)", "LoadCommands(0)"});
    // In reader_zarn_late, position 6 stands in slot 3 and not in slot 1, because the voice
    // command lines before it have used up two slot numbers.
    const FixtureCase cases[] = {
        {"reader_empty.menu", kStandardOnly, kNothing},
        // Slots read before the marker are cleared by it; counting goes on.
        {"reader_zarn_late.menu", kThenZarn, {-1, -1, 6, 0, -1, -1, -1, -1, -1, -1}},
        {"reader_zarn_twice.menu", zarnTwice, {-1, 12, -1, -1, -1, -1, -1, -1, -1, -1}},
        // Another case, blank or LF in the marker; "Advance", "EXEC", "CMD".
        {"reader_wrong_case.menu", kStandardOnly, {-1, 0, -1, -1, -1, -1, -1, -1, -1, -1}},
        // Three or five tabs, spaces, a blank among the tabs: not voice command lines.
        {"reader_indentation.menu", kStandardOnly, {20, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
        // No closing quote, a blank after it, nothing after the prefix, an empty token.
        {"reader_quotes.menu", kStandardOnly, {-1, -1, -1, -1, 5, -1, -1, -1, -1, -1}},
        {"reader_zarn_token_in_standard.menu",
         kStandardOnly,
         {-1, 17, -1, -1, -1, -1, -1, -1, -1, -1}},
        // Twelve found tokens: the eleventh and twelfth have no slot box.
        {"reader_eleven_lines.menu", kStandardOnly, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        // A lone CR ends a line, a lone LF is text, the last line needs no line end.
        {"reader_line_ends.menu", kStandardOnly, {0, -1, 17, -1, -1, -1, -1, -1, -1, -1}},
        {"reader_final_cr.menu", kThenZarn, {13, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
        // NUL, bytes above 127 and a 330-byte line.
        {"reader_binary.menu", kStandardOnly, {-1, -1, -1, 11, -1, -1, -1, -1, -1, -1}},
    };
    testing::ScratchFolder folder;
    for (const FixtureCase& c : cases) {
        testing::WriteBytes("radio.menu", EmbeddedFile(c.fixture));
        // The same bytes are read once for each piece size, so a result that changes with the
        // piece can only come from how the reader joins its reads.
        for (std::size_t piece : kPieces) {
            PieceServices services(piece);
            FakeWindow window;
            LoadFromFile(services, "radio.menu", window);
            EXPECT_EQ(window.calls, c.calls) << c.fixture << " read in pieces of " << piece;
            EXPECT_EQ(window.positions, c.positions) << c.fixture << " read in pieces of " << piece;
            EXPECT_TRUE(services.messages.empty()) << c.fixture;
        }
    }
}

// The round trip above would miss a wrong token that writer and reader share. These files are
// embedded bytes, and between them their positions cover every entry of both sets.
TEST(MenuReader, FilesBuiltFromTheFormatsTablesReadBackToTheirPositions) {
    testing::ScratchFolder folder;
    for (const testing::CatalogueFixture& fixture : testing::CatalogueFixtures()) {
        testing::WriteBytes("radio.menu", EmbeddedFile(fixture.name));
        testing::RecordingServices services;
        FakeWindow window;
        LoadFromFile(services, "radio.menu", window);
        EXPECT_EQ(window.loaded, fixture.set) << fixture.name;
        EXPECT_TRUE(window.Consistent()) << fixture.name;
        EXPECT_EQ(window.positions, fixture.positions) << fixture.name;
        EXPECT_TRUE(services.messages.empty()) << fixture.name;
    }
}

TEST(MenuReader, LinesAreFoundWhereverAReadEnds) {
    testing::ScratchFolder folder;
    const std::string zarn = "// Zarn voice commands\r\n";
    const std::string command = "\t\t\t\texec \"cmd vsay_team get_some\"\r\n";
    // Moves both lines across the end of the first 64 KiB read, one byte at a time.
    for (std::size_t filler = 65536 - 80; filler <= 65536 + 2; ++filler) {
        // The lone CR ends the filler line, so the marker starts a line of its own. CR, marker and
        // command take 1 + 24 + 35 = 60 bytes: with the first filler, 65456, they end at 65516,
        // before the 65536 boundary, and with the last, 65538, they begin after it.
        testing::WriteBytes("radio.menu", std::string(filler - 100, 'x') + std::string(100, 'v') +
                                              "\r" + zarn + command);
        testing::RecordingServices services;
        FakeWindow window;
        LoadFromFile(services, "radio.menu", window);
        EXPECT_EQ(window.calls, kThenZarn) << filler;
        // get_some is position 6 of the Zarn set, so this holds only if both the marker and the
        // command were recognised.
        EXPECT_EQ(window.positions[0], 6) << filler;
    }
}

TEST(MenuReader, ALineOfAnyLengthIsPassedOverAndCountsWhenItIsAVoiceCommandLine) {
    testing::ScratchFolder folder;
    const std::string prefix = "\t\t\t\texec \"cmd vsay_team ";
    // Long enough to run across several read buffers.
    testing::WriteBytes("radio.menu", std::string(300000, '\t') + "\r\n" + prefix +
                                          std::string(300000, 'a') + "\"\r\n" + prefix +
                                          "sniper\"\r\n");
    testing::RecordingServices services;
    FakeWindow window;
    LoadFromFile(services, "radio.menu", window);
    // The line of tabs takes no slot. The long token has the prefix and the closing quote, so it
    // uses up slot 1 although no entry matches it, and sniper, position 17, comes into slot 2.
    EXPECT_EQ(window.positions, (Positions{-1, 17, -1, -1, -1, -1, -1, -1, -1, -1}));
}

// Reads some lines, then fails as a vanished network drive would.
class FailingFile : public platform::InputFile {
public:
    explicit FailingFile(std::string bytes) : bytes_(std::move(bytes)) {}
    std::size_t Read(char* buffer, std::size_t size) override {
        // The failure comes only after every byte has been handed out, so the reader has seen all
        // the complete lines by then.
        if (bytes_.empty())
            throw platform::FileError("read", "radio.menu", "The device is not ready.");
        const std::size_t count = std::min(size, bytes_.size());
        bytes_.copy(buffer, count);
        // Dropping what was copied lets a reader with a small buffer still get all the bytes in
        // order.
        bytes_.erase(0, count);
        return count;
    }

private:
    std::string bytes_;
};

class FailingReadServices : public testing::RecordingServices {
public:
    // Ignores the path and needs no file on disk. The bytes hold a marker, one complete command
    // and the beginning of another.
    std::unique_ptr<platform::InputFile> OpenForReading(const std::string&) override {
        return std::make_unique<FailingFile>(
            "// Zarn voice commands\r\n\t\t\t\texec \"cmd vsay_team get_some\"\r\n\t\t\t\texec");
    }
};

TEST(MenuReader, AFileThatCannotBeReadThrowsAndShowsNothing) {
    FailingReadServices services;
    FakeWindow window;
    try {
        LoadFromFile(services, "radio.menu", window);
        FAIL() << "the failure was not passed on";
    } catch (const platform::FileError& error) {
        // The message is put together from the three arguments FailingFile throws with: the verb,
        // the path and the reason. The window is not checked here; only the put-aside reader is
        // held to leave it untouched.
        EXPECT_STREQ(error.what(), "Could not read radio.menu: The device is not ready.");
    }
    EXPECT_TRUE(services.messages.empty());
}

TEST(MenuReader, AFileThatCannotBeOpenedThrowsNamingItAndTouchesNothing) {
    const struct {
        const char* name;
        void (*prepare)();
    } cases[] = {
        {"the file vanished", [] {}},
        {"the path is a folder", [] { fs::create_directories("base/mp/ui/ingame_radio.menu"); }},
    };
    for (const auto& c : cases) {
        // Each case gets a folder of its own, and prepare runs after it is made, because its
        // relative path depends on the current folder.
        testing::ScratchFolder folder;
        fs::create_directories("base/mp/ui");
        c.prepare();
        // Listed after prepare, so that only what LoadFromFile itself does to the tree counts as a
        // change.
        const auto before = testing::ListTree(folder.path());
        testing::RecordingServices services;
        FakeWindow window;
        try {
            LoadFromFile(services, kRadioMenuPath, window);
            // ADD_FAILURE lets the loop go on to the next case, where FAIL would leave the test.
            ADD_FAILURE() << c.name << ": the failure was not passed on";
        } catch (const platform::FileError& error) {
            EXPECT_EQ(error.path(), kRadioMenuPath) << c.name;
            // Only the opening words are compared, since the rest can differ between the two cases
            // and between systems.
            EXPECT_TRUE(std::string_view(error.what()).starts_with("Could not ")) << error.what();
        }
        EXPECT_TRUE(services.messages.empty()) << c.name;
        EXPECT_EQ(testing::ListTree(folder.path()), before) << c.name;
    }
}

// A put-aside copy leaves the window as the same bytes read as the radio menu file would.
TEST(PutAsideMenu, RestoresWhatTheSameFileWouldRestore) {
    std::vector<std::string> files;
    for (VoiceSet set : {VoiceSet::Standard, VoiceSet::Zarn}) {
        for (bool transparent : {false, true}) {
            for (const Positions& positions : SlotPatterns(set)) {
                files.push_back(FormatMenuFile(SelectionOf(set, transparent, positions)));
            }
        }
    }
    for (const char* fixture : {"reader_zarn_late.menu", "reader_zarn_twice.menu",
                                "reader_eleven_lines.menu", "reader_binary.menu"}) {
        files.emplace_back(EmbeddedFile(fixture));
    }
    // Hostile: many marker lines and a long line, across many reads.
    std::string hostile;
    for (int i = 0; i < 100000; ++i) hostile += "// Zarn voice commands\r\n";
    // The line of tabs takes no slot number, so the command at the end still belongs to slot 1.
    hostile += std::string(200000, '\t') + "\r\n\t\t\t\texec \"cmd vsay_team get_some\"\r\n";
    files.push_back(hostile);

    testing::ScratchFolder folder;
    for (std::size_t i = 0; i < files.size(); ++i) {
        testing::WriteBytes("radio.menu", files[i]);
        testing::RecordingServices services;
        FakeWindow fromFile, fromCopy;
        LoadFromFile(services, "radio.menu", fromFile);
        // Only the final state of the two windows is compared. The calls may differ in number, as
        // a copy need not show each marker on the way.
        EXPECT_TRUE(LoadFromPutAside(services, "radio.menu", fromCopy)) << "file " << i;
        EXPECT_EQ(fromCopy.option, fromFile.option) << "file " << i;
        EXPECT_EQ(fromCopy.loaded, fromFile.loaded) << "file " << i;
        EXPECT_EQ(fromCopy.positions, fromFile.positions) << "file " << i;
        EXPECT_TRUE(fromCopy.Consistent()) << "file " << i;
        EXPECT_TRUE(services.messages.empty()) << "file " << i;
    }
}

TEST(PutAsideMenu, ACopyThatCannotBeReadWholeIsPassedOverWithoutABox) {
    testing::ScratchFolder folder;
    fs::create_directories("base/mp/ui/ingame_radio.menu.bak");  // a folder, not a file
    // A missing file and a folder both give false, not the FileError that LoadFromFile throws.
    for (const char* path : {"missing.menu.bak", "base\\mp\\ui\\ingame_radio.menu.bak"}) {
        testing::RecordingServices services;
        FakeWindow window;
        EXPECT_FALSE(LoadFromPutAside(services, path, window)) << path;
        EXPECT_TRUE(window.calls.empty()) << path;
        EXPECT_EQ(window.positions, kNothing) << path;
        EXPECT_TRUE(services.messages.empty()) << path;
    }
    // These bytes are never read, as FailingReadServices hands out its own; the file only makes
    // the path exist.
    testing::WriteBytes("radio.menu.bak", "exists");
    FailingReadServices services;  // reads a Zarn slot, then fails
    FakeWindow window;
    EXPECT_FALSE(LoadFromPutAside(services, "radio.menu.bak", window));
    // A marker and a whole command were read before the failure, so an empty list shows that the
    // window gets nothing until the copy has been read to its end.
    EXPECT_TRUE(window.calls.empty());
    EXPECT_EQ(window.positions, kNothing);
    EXPECT_TRUE(services.messages.empty());
}

}  // namespace
}  // namespace corvane
