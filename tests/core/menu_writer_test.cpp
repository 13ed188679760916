#include <gtest/gtest.h>

#include <algorithm>

#include "menufile/menu_writer.h"
#include "platform/code_page.h"
#include "test_support.h"

namespace corvane {
namespace {

std::size_t CountLines(const std::string& bytes) {
    return std::count(bytes.begin(), bytes.end(), '\n');
}

std::size_t CountBlanks(const std::string& bytes) {
    std::size_t blanks = 0;
    for (std::size_t at = bytes.find("\r\r\n"); at != std::string::npos;
         at = bytes.find("\r\r\n", at + 1)) {
        ++blanks;
    }
    return blanks;
}

MenuSelection EmptySelection(VoiceSet set, bool transparent) {
    MenuSelection selection;
    selection.mode = MenuMode::Single;
    selection.voiceSet = set;
    selection.transparent = transparent;
    return selection;
}

TEST(MenuWriter, EmptySelectionHasTheKnownSizes) {
    const struct {
        VoiceSet set;
        bool transparent;
        std::size_t bytes, lines, blanks;
    } cases[] = {
        {VoiceSet::Standard, false, 6489, 365, 56},
        {VoiceSet::Zarn, false, 6486, 365, 56},
        {VoiceSet::Standard, true, 6269, 354, 55},
        {VoiceSet::Zarn, true, 6266, 354, 55},
    };
    for (const auto& c : cases) {
        std::string file = FormatMenuFile(EmptySelection(c.set, c.transparent));
        EXPECT_EQ(file.size(), c.bytes);
        EXPECT_EQ(CountLines(file), c.lines);
        EXPECT_EQ(CountBlanks(file), c.blanks);
        EXPECT_EQ(file.substr(file.size() - 7), "\t}\r\n}\r\n");
        // Every line ends with CR LF: no LF without its CR, no CR but before LF or in a blank.
        EXPECT_EQ(file.find("\n\r\n"), std::string::npos);
        EXPECT_EQ(std::count(file.begin(), file.end(), '\r'), c.lines + c.blanks);
    }
}

// The positions match the selections tests/make_fixtures.py builds the expected files from.
MenuSelection FixtureSelection(VoiceSet set, bool transparent) {
    const std::int16_t standard[] = {0, 4, 7, 11, 14, 17, 18, 19, 20, 2};
    const std::int16_t zarn[] = {6, 11, 31, 59, 60, 63, -1, 13, 14, 0};
    MenuSelection selection = EmptySelection(set, transparent);
    for (int i = 0; i < kSlotCount; ++i) {
        std::int16_t position = set == VoiceSet::Standard ? standard[i] : zarn[i];
        selection.slots[i] = {ItemList(set, static_cast<std::int16_t>(position + 1)), position};
    }
    return selection;
}

std::string FixtureName(VoiceSet set, bool transparent) {
    return std::string(set == VoiceSet::Standard ? "standard" : "zarn") +
           (transparent ? "_transparent.menu" : "_background.menu");
}

TEST(MenuWriter, ChosenSelectionsMatchTheFilesBuiltFromTheFormat) {
    for (VoiceSet set : {VoiceSet::Standard, VoiceSet::Zarn}) {
        for (bool transparent : {false, true}) {
            const std::string name = FixtureName(set, transparent);
            EXPECT_EQ(FormatMenuFile(FixtureSelection(set, transparent)), EmbeddedFile(name))
                << name;
        }
    }
}

TEST(MenuWriter, SlotTenUsesDigitZeroAndAnEmptySlotAnEmptyToken) {
    MenuSelection selection = EmptySelection(VoiceSet::Standard, true);
    selection.slots[9] = {"Yes sir!", 20};
    std::string file = FormatMenuFile(selection);
    for (const char* line :
         {"\t\t\tname        radio0_button\r\n", "\t\t\trect        30 220 100 20\r\n",
          "\t\t\ttext        \"^70. ^3Yes sir!\"\r\n", "\t\t\thotkey      \"0\"\r\n",
          "\t\t\t\texec \"cmd vsay_team yes_sir\"\r\n", "\t\t\ttext        \"^71. ^3\"\r\n",
          "\t\t\t\texec \"cmd vsay_team \"\r\n"}) {
        EXPECT_NE(file.find(line), std::string::npos) << line;
    }
}

TEST(MenuWriter, TransparentLeavesOutTheBackgroundItem) {
    std::string file = FormatMenuFile(EmptySelection(VoiceSet::Zarn, true));
    std::string banner = "\t\t//  Dialog frame\r\n\t\t" + std::string(72, '/') + "\r\n";
    auto after = file.find(banner) + banner.size();
    EXPECT_EQ(file.substr(after, 24), "\t\titemDef\r\n\t\t{\r\n\t\t\tname ");
    EXPECT_EQ(file.find("background.png"), std::string::npos);
}

TEST(MenuWriter, TheVoiceSetAloneDecidesTheTokenAndTheSlotTextIsWrittenAsShown) {
    MenuSelection selection = EmptySelection(VoiceSet::Zarn, true);
    selection.slots[0] = {"Anything at all", 6};  // Zarn position 6 is get_some
    std::string file = FormatMenuFile(selection);
    EXPECT_NE(file.find("\r\n// Zarn voice commands\r\n"), std::string::npos);
    EXPECT_NE(file.find("\"^71. ^3Anything at all\""), std::string::npos);
    EXPECT_NE(file.find("vsay_team get_some\""), std::string::npos);
}

TEST(MenuWriter, EveryCatalogueEntryIsWrittenAsTheFormatsTablesHaveIt) {
    for (const testing::CatalogueFixture& fixture : testing::CatalogueFixtures()) {
        MenuSelection selection = EmptySelection(fixture.set, true);
        for (int i = 0; i < kSlotCount; ++i) {
            const std::int16_t position = fixture.positions[i];
            selection.slots[i] = {ItemList(fixture.set, static_cast<std::int16_t>(position + 1)),
                                  position};
        }
        EXPECT_EQ(FormatMenuFile(selection), EmbeddedFile(fixture.name)) << fixture.name;
    }
}

// Code pages 932 and 1251 are only there under Windows; natively 1252 and UTF-8 are.
TEST(MenuWriter, SlotTextIsConvertedToTheCodePage) {
    const std::string mixed = "Caf\xC3\xA9 \xE2\x84\xA2 \xE2\x82\xAC \xD7\x90?";  // é ™ € alef
    const struct {
        unsigned codePage;
        std::string text, bytes;
    } cases[] = {
        {1252, mixed, "Caf\xE9 \x99 \x80 ??"},
        {65001, mixed, mixed},
#ifdef _WIN32
        {932, "\xE6\x97\xA5\xE6\x9C\xAC \xD7\x90", "\x93\xFA\x96\x7B ?"},  // 日本 alef
        {1251, "\xD0\x96\xD0\xB4\xD0\xB8 \xD7\x90 \xE6\x97\xA5", "\xC6\xE4\xE8 ? ?"},  // Жди
#endif
    };
    for (const auto& c : cases) {
        MenuSelection selection = EmptySelection(VoiceSet::Standard, true);
        selection.slots[0] = {c.text, 0};
        const std::string line = "\t\t\ttext        \"^71. ^3" + c.bytes + "\"\r\n";
        EXPECT_NE(FormatMenuFile(selection, c.codePage).find(line), std::string::npos)
            << "code page " << c.codePage;
    }
}

TEST(MenuWriter, CatalogueTextsAreTheSameInEveryCodePage) {
    std::vector<unsigned> codePages{1252, 65001};
#ifdef _WIN32
    codePages.insert(codePages.end(), {932, 1251});
#endif
    for (VoiceSet set : {VoiceSet::Standard, VoiceSet::Zarn}) {
        for (std::int16_t index = 1; index <= VoiceSetSize(set); ++index) {
            for (unsigned codePage : codePages) {
                EXPECT_EQ(platform::ToCodePage(ItemList(set, index), codePage),
                          ItemList(set, index))
                    << "code page " << codePage;
            }
        }
    }
}

TEST(MenuWriter, ASlotTextThatCannotBeConvertedIsAnErrorNotAnEmptyText) {
    MenuSelection selection = EmptySelection(VoiceSet::Zarn, true);
    selection.slots[3] = {"Caf\xC3\xA9", 4};
    try {
        FormatMenuFile(selection, 12345);  // no such code page
        FAIL() << "the file was formatted";
    } catch (const platform::Error& error) {
        const std::string what = error.what();
        EXPECT_EQ(what.rfind("Could not convert \"Caf\xC3\xA9\" to code page 12345: ", 0), 0u)
            << what;
        EXPECT_EQ(what.back(), '.') << what;
    }
}

TEST(MenuWriter, SaveToFileReplacesTheWholeOfALongerFile) {
    testing::ScratchFolder folder;
    testing::WriteBytes("old.menu", std::string(100000, 'x'));
    MenuSelection selection = EmptySelection(VoiceSet::Standard, false);
    SaveToFile(platform::SystemServices(), "old.menu", selection);
    EXPECT_EQ(testing::ReadBytes("old.menu"), FormatMenuFile(selection));
    EXPECT_EQ(testing::ListTree(folder.path()), std::vector<std::string>{"old.menu"});
}

}  // namespace
}  // namespace corvane
