// The in-game look drawn from a made-up game's own art and font (tests/make_look_fixtures.py's
// look_game.pk3): its pixels at known places at the window's DPI, what changes after a pick, the
// status line for missing and damaged art, and a window that answers while the art is read.
#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <map>
#include <thread>

#include "core/memory_game_files.h"
#include "gamefiles/game_index.h"
#include "gamefiles/zip_entry_reader.h"
#include "gui/gui_test_support.h"
#include "menulook/canvas.h"
#include "platform/game_files.h"
#include "windows/frm_look.h"
#include "windows/game_look.h"
#include "windows/look_view.h"
#include "windows/stand_in_font.h"
#include "wingui/dib_section.h"
#include "wingui/dpi.h"

namespace corvane::testing {
namespace {
using namespace gui::form1;

// The made-up art's colours (tests/make_look_fixtures.py).
constexpr std::uint32_t kBackground = 0x283C28, kWhite = 0xFFFFFF, kYellow = 0xFFFF00;
// The title's fill, a quarter of black, over the backdrop's light grey.
constexpr std::uint32_t kTitleOverLight = 0x7D7D7D;

// Where the hud font at the buttons' scale of 0.53 puts slot 1's glyphs, in game units, each at
// its middle: 10 by 14 of the font's units, 1 from where the glyph starts, a glyph advancing 12
// and a space 6, on the line that begins at the button's top (40).
constexpr float kScale = 0.53f, kGlyphY = 40 + (16 - 1 - 14 + 7) * kScale;
constexpr float kDigitX = 30 + 6 * kScale;
// Letter k of slot 1's command, after "1. ".
float LetterX(std::string_view command, std::size_t k) {
    float x = 30 + 30 * kScale;
    for (std::size_t i = 0; i < k; ++i) x += (command[i] == ' ' ? 6 : 12) * kScale;
    return x + 6 * kScale;
}
const float kFirstLetterX = LetterX("Advance!", 0);
// Past "Advance!", within "Objective complete".
const float kLaterLetterX = LetterX("Objective complete", 11);

// The backdrop's grey at the game's point: squares of 8 units from the screen's corner.
std::uint32_t BackdropAt(float x, float y) {
    const int square = static_cast<int>(x / menulook::kBackdropSquare) +
                       static_cast<int>(y / menulook::kBackdropSquare);
    return square % 2 ? menulook::kBackdropDark : menulook::kBackdropLight;
}

// The archive's files by name, to make damaged games of.
using Archive = std::map<std::string, std::string>;

Archive MadeUpArt() {
    MemoryFile file(EmbeddedFile("look_game.pk3"));
    Archive archive;
    const std::vector<gamefiles::ZipEntry> entries = gamefiles::ReadZipDirectory(file).value();
    for (const gamefiles::ZipEntry& entry : entries) {
        const std::vector<std::uint8_t> bytes = gamefiles::ReadZipEntry(file, entry).value();
        archive[entry.name] = std::string(bytes.begin(), bytes.end());
    }
    return archive;
}

std::string Zipped(const Archive& archive) {
    std::vector<ZipItem> items;
    for (const auto& [name, bytes] : archive) items.push_back({name, bytes, true, {}, {}});
    return MakeZip(items);
}

class LookArtTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        WriteGameMarker();
        std::filesystem::create_directories(folder.path() / "base");
        WriteBytes(folder.path() / "base" / "look_game.pk3", EmbeddedFile("look_game.pk3"));
    }
    // The window goes first, then the look it draws with.
    void TearDown() override {
        form.reset();
        Pump();
        look.reset();
    }

    // The look over `files`: its thread may outlive the test's, so the index stays.
    void UseLook(platform::GameFiles& files, bool gameFolder = true) {
        look = std::make_unique<gui::GameLook>(*new gamefiles::GameIndex(files),
                                               [gameFolder] { return gameFolder; });
        program.UseLook(*look);
    }
    // The main window restored from a file with slot 1 "Advance!", the look opened over it and
    // all its art read.
    gui::FrmLook& OpenDrawn() {
        WriteMenuFile(SingleMenu(VoiceSet::Standard, {{1, 0}, {2, 1}}));
        Start();
        gui::FrmLook* opened = OpenLook();
        EXPECT_NE(opened, nullptr);
        EXPECT_TRUE(AwaitArt(*opened));
        return *opened;
    }
    // Pumps until the status line no longer says the art is being read.
    static bool AwaitArt(const gui::FrmLook& window) {
        return PumpUntil(
            [&] { return Status(window).find(L"reading the game's art") == std::wstring::npos; });
    }
    static std::wstring Status(const gui::FrmLook& window) {
        return TextOf(GetDlgItem(window.hwnd(), gui::look::kStatus));
    }
    // The pixel at the middle of the game's point (x, y).
    static std::uint32_t At(const gui::FrmLook& window, float x, float y) {
        const wingui::DibSection& pixels = window.pixels();
        const int status = MulDiv(300, static_cast<int>(wingui::WindowDpi(window.hwnd())), 1440);
        const float scale = gui::look::ScaleFor(pixels.width(), pixels.height() - status);
        const int px = static_cast<int>(x * scale), py = static_cast<int>(y * scale);
        return pixels.pixels()[py * pixels.width() + px] & 0xFFFFFF;
    }

    std::unique_ptr<gui::GameLook> look;
};

// At 96 DPI here, and at 144 in gui_tests_144dpi: the same places, at 2 and 3 pixels a unit.
TEST_F(LookArtTest, DrawsTheGamesArtAndFontAtTheirPlaces) {
    UseLook(platform::SystemGameFiles());
    gui::FrmLook& window = OpenDrawn();
    EXPECT_EQ(Status(window), L"");
    // Transparent, as the main window opens: the backdrop through the menu, the title's fill
    // over it, and slot 1's digit in white and its command in yellow, as ^7 and ^3 say.
    ASSERT_EQ(BackdropAt(200, 120), menulook::kBackdropLight);
    EXPECT_EQ(At(window, 200, 120), menulook::kBackdropLight);
    EXPECT_EQ(At(window, 20, 35), kTitleOverLight);
    EXPECT_EQ(At(window, kDigitX, kGlyphY), kWhite);
    EXPECT_EQ(At(window, kFirstLetterX, kGlyphY), kYellow);
    EXPECT_EQ(At(window, kLaterLetterX, kGlyphY), BackdropAt(kLaterLetterX, kGlyphY))
        << "Advance! is shorter";
    EXPECT_EQ(At(window, 234, 100), 0xFF8000u) << "the right frame piece";
    Click(kChkTransparent);  // the background drawn once it is read
    ASSERT_TRUE(AwaitArt(window));
    EXPECT_EQ(At(window, 200, 120), kBackground);
    EXPECT_EQ(At(window, kFirstLetterX, kGlyphY), kYellow);
    EXPECT_EQ(Status(window), L"");
}

TEST_F(LookArtTest, APickIsDrawnAtOnce) {
    UseLook(platform::SystemGameFiles());
    gui::FrmLook& window = OpenDrawn();
    Click(kChkTransparent);  // the background drawn once it is read
    ASSERT_TRUE(AwaitArt(window));
    ASSERT_EQ(At(window, kLaterLetterX, kGlyphY), kBackground);
    Choose(1, 16);  // "Objective complete"
    EXPECT_EQ(At(window, kLaterLetterX, kGlyphY), kYellow);
    EXPECT_EQ(At(window, kFirstLetterX, kGlyphY), kYellow);
    EXPECT_EQ(At(window, kDigitX, kGlyphY), kWhite);
}

// Without the font, the texts are drawn in a stand-in of the window's own, in the codes' colours.
TEST_F(LookArtTest, DrawsTextsInAStandInWhereTheFontIsMissing) {
    Archive art = MadeUpArt();
    art.erase("fonts/hud.fontdat");
    MemoryGameFiles files;
    files.Put("base\\look_game.pk3", Zipped(art));
    UseLook(files);
    gui::FrmLook& window = OpenDrawn();
    EXPECT_EQ(Status(window),
              L"font hud: drawn in a stand-in font; fonts/hud.fontdat: not in the game's files");
    int yellow = 0, white = 0;
    for (float x = 30; x < 130; x += 0.25f) {
        for (float y = 40; y < 58; y += 0.25f) {
            yellow += At(window, x, y) == kYellow;
            white += At(window, x, y) == kWhite;
        }
    }
    EXPECT_GT(yellow, 0) << "slot 1's command";
    EXPECT_GT(white, 0) << "its digit";
}

// Outside a game folder the menu's fills and texts are drawn, and no picture of a game.
TEST_F(LookArtTest, SaysWhenThereIsNoGameFolder) {
    MemoryGameFiles files;
    UseLook(files, false);
    gui::FrmLook& window = OpenDrawn();
    EXPECT_EQ(Status(window), L"no game folder");
    EXPECT_EQ(At(window, 20, 35), kTitleOverLight);
    Click(kChkTransparent);
    EXPECT_EQ(At(window, 200, 120), menulook::kBackdropLight) << "no background to draw";
    EXPECT_EQ(files.opens, 0);
}

TEST_F(LookArtTest, ReadsNothingBeforeItsWindowOpens) {
    MemoryGameFiles files;
    files.Put("base\\look_game.pk3", std::string(EmbeddedFile("look_game.pk3")));
    UseLook(files);
    WriteMenuFile(SingleMenu(VoiceSet::Standard, {{1, 0}}));
    Start();
    PumpUntil([] { return false; }, std::chrono::milliseconds(300));
    EXPECT_EQ(files.opens, 0);
    EXPECT_EQ(files.listings, 0);
    ASSERT_NE(OpenLook(), nullptr);
    EXPECT_TRUE(AwaitArt(*form->lookWindow()));
    EXPECT_GT(files.opens, 0);
}

struct Damage {
    const char* what;
    std::function<void(Archive&)> damage;
    const wchar_t* status;
};

// Whatever the art holds, the look is drawn and the status line names what it could not draw.
TEST_F(LookArtTest, NamesDamagedArtAndNeverFailsOnIt) {
    const std::string background = "gfx/menus/ingame/background.png";
    const auto cut = [](const std::string& name, std::size_t size) {
        return [name, size](Archive& art) { art[name].resize(size); };
    };
    const auto with = [](const std::string& name, std::string_view bytes) {
        return [name, bytes = std::string(bytes)](Archive& art) { art[name] = bytes; };
    };
    const Damage cases[] = {
        {"no background", [&](Archive& art) { art.erase(background); },
         L"gfx/menus/ingame/background: not in the game's files"},
        {"a background cut short", cut(background, 60),
         L"gfx/menus/ingame/background.png: a picture Windows cannot decode"},
        {"a background claiming 8192 by 8192", with(background, EmbeddedFile("claimed_8192.png")),
         L"gfx/menus/ingame/background.png: larger than 4096 x 4096"},
        {"a JPEG for a background", with(background, EmbeddedFile("known_pixels.jpg")),
         L"gfx/menus/ingame/background.png: not a PNG"},
        {"a PNG for the glyphs' picture", with("fonts/hud.tga", EmbeddedFile("known_pixels.png")),
         L"fonts/hud.tga: a colour-mapped TGA"},
        {"a font file cut short", cut("fonts/hud.fontdat", 100),
         L"font hud: drawn in a stand-in font; fonts/hud.fontdat: the font file is 100 bytes "
         L"long; the game reads only font files of 7180 bytes"},
        {"a picture for a font file", with("fonts/hud.fontdat", EmbeddedFile("known_pixels.png")),
         L"font hud: drawn in a stand-in font; fonts/hud.fontdat: the font file is 87 bytes "
         L"long; the game reads only font files of 7180 bytes"},
        {"the glyphs' picture cut short", cut("fonts/hud.tga", 1000), L"fonts/hud.tga: cut short"},
    };
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.what);
        Archive art = MadeUpArt();
        c.damage(art);
        auto* files = new MemoryGameFiles;  // left to the look's thread
        files->Put("base\\look_game.pk3", Zipped(art));
        form.reset();
        Pump();
        UseLook(*files);
        gui::FrmLook& window = OpenDrawn();
        Click(kChkTransparent);  // the background drawn
        EXPECT_TRUE(AwaitArt(window));
        EXPECT_EQ(Status(window), c.status);
        EXPECT_TRUE(IsWindow(window.hwnd()));
        EXPECT_TRUE(services.messages.empty());
    }
}

// The game's files through a gate that holds every open until it is released: the windows answer
// while the look's art waits, and the art is drawn once it comes.
TEST_F(LookArtTest, TheWindowsAnswerWhileTheArtIsHeld) {
    auto* files = new MemoryGameFiles;  // left behind on purpose, as the look's thread may read
    files->Put("base\\look_game.pk3", std::string(EmbeddedFile("look_game.pk3")));
    auto* gate = new GatedGameFiles(*files, [](const std::string&) { return true; });
    UseLook(*gate);
    WriteMenuFile(SingleMenu(VoiceSet::Standard, {{1, 0}}));
    Start();
    gui::FrmLook* window = OpenLook();
    ASSERT_NE(window, nullptr);
    std::atomic<bool> answered = false, done = false;
    std::wstring held;
    std::thread asker([&] {
        if (gate->AwaitHeld()) {
            DWORD_PTR result = 0;
            // Generous: a window that waits for the files never answers at all.
            answered =
                SendMessageTimeoutW(window->hwnd(), WM_NULL, 0, 0, SMTO_NORMAL, 5000, &result) !=
                    0 &&
                SendMessageTimeoutW(form->hwnd(), WM_NULL, 0, 0, SMTO_NORMAL, 5000, &result) != 0;
            wchar_t text[128] = {};
            SendMessageTimeoutW(GetDlgItem(window->hwnd(), gui::look::kStatus), WM_GETTEXT, 128,
                                reinterpret_cast<LPARAM>(text), SMTO_NORMAL, 5000, &result);
            held = text;
        }
        gate->Release();
        done = true;
    });
    EXPECT_TRUE(PumpUntil([&] { return done.load(); }, std::chrono::seconds(20)));
    asker.join();
    EXPECT_TRUE(answered);
    EXPECT_EQ(held, L"reading the game's art");
    EXPECT_TRUE(AwaitArt(*window));
    EXPECT_EQ(At(*window, kFirstLetterX, kGlyphY), kYellow) << "drawn once it came";
}

// A text at a scale no menu text has is left out, rather than drawn in a font of any size.
TEST(StandInFontTest, DrawsNothingAtAScaleNoTextHas) {
    wingui::DibSection pixels;
    ASSERT_TRUE(pixels.Resize(64, 64));
    const auto lit = [&] {
        GdiFlush();
        int count = 0;
        for (int i = 0; i < 64 * 64; ++i) count += (pixels.pixels()[i] & 0xFFFFFF) != 0;
        return count;
    };
    std::fill_n(pixels.pixels(), 64 * 64, 0u);
    gui::StandInFont font;
    for (const float scale : {0.0f, -1.0f, 1e9f, std::nanf("")}) {
        font.Draw(pixels.dc(), {0, 0, scale, "hud", {1, 1, 1, 1}, "WWWW"}, 1);
        EXPECT_EQ(lit(), 0) << scale;
        EXPECT_EQ(font.Width("WWWW", "hud", scale), 0) << scale;
    }
    font.Draw(pixels.dc(), {0, 0, 1, "hud", {1, 1, 1, 1}, "WWWW"}, 1);
    EXPECT_GT(lit(), 0) << "and one it has";
}

// Resizing the look asks for new heights; only the fonts of the latest few are kept.
TEST(StandInFontTest, KeepsTheFontsOfAFewHeightsOnly) {
    wingui::DibSection pixels;
    ASSERT_TRUE(pixels.Resize(64, 64));
    gui::StandInFont font;
    const auto drawAtPixelScale = [&](int step) {
        font.Draw(pixels.dc(), {0, 0, 1, "hud", {1, 1, 1, 1}, "W"}, 0.5f + 0.1f * step);
    };
    for (int step = 0; step < int(gui::StandInFont::kFontsKept); ++step) drawAtPixelScale(step);
    EXPECT_EQ(font.FontsKept(), gui::StandInFont::kFontsKept);
    drawAtPixelScale(0);
    EXPECT_EQ(font.FontsKept(), gui::StandInFont::kFontsKept) << "a height kept is used again";
    drawAtPixelScale(int(gui::StandInFont::kFontsKept));
    EXPECT_EQ(font.FontsKept(), 1u) << "one height past the limit";
}

}  // namespace
}  // namespace corvane::testing
