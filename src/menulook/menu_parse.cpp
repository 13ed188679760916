#include "menulook/menu_parse.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "gamefiles/name.h"
#include "menulook/refused.h"
#include "menulook/script_tokens.h"
#include "menulook/x86_numbers.h"

namespace corvane::menulook {
namespace {

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

class Parser;

// A keyword of a menuDef or itemDef, and how its value is read into the definition.
template <typename Def>
struct Keyword {
    std::string_view name;
    void (*read)(Parser& parser, Def& def, std::string_view keyword);
};

class Parser {
public:
    explicit Parser(std::string_view file) : tokens_(file) {}

    std::optional<Token> Next() { return tokens_.Next(); }

    [[noreturn]] void Fail(const std::string& what) const {
        throw Refused("line " + std::to_string(tokens_.Line()) + ": " + what);
    }

    Token Read(std::string_view inside) {
        std::optional<Token> token = tokens_.Next();
        if (!token) Fail("the file ends inside " + std::string(inside));
        return *token;
    }

    // PC_Float_Parse and PC_Int_Parse: a token led by '-' makes the number after it negative.
    Token ReadNumber(std::string_view keyword, bool& negative) {
        Token token = Read(keyword);
        negative = !token.text.empty() && token.text[0] == '-';
        if (negative) token = Read(keyword);
        if (token.type != TokenType::Number) {
            Fail(std::string(keyword) + " takes a number, not " + Quoted(token.text));
        }
        return token;
    }
    float ReadFloat(std::string_view keyword) {
        bool negative;
        const float value = ReadNumber(keyword, negative).floatValue;
        return negative ? -value : value;
    }
    int ReadInt(std::string_view keyword) {
        bool negative;
        const int value = ReadNumber(keyword, negative).intValue;
        return negative ? WrapInt(-static_cast<std::int64_t>(value)) : value;
    }
    Colour ReadColour(std::string_view keyword) {
        Colour c;
        c.r = ReadFloat(keyword);
        c.g = ReadFloat(keyword);
        c.b = ReadFloat(keyword);
        c.a = ReadFloat(keyword);
        return c;
    }
    Rectangle ReadRect(std::string_view keyword) {
        Rectangle r;
        r.x = ReadFloat(keyword);
        r.y = ReadFloat(keyword);
        r.w = ReadFloat(keyword);
        r.h = ReadFloat(keyword);
        return r;
    }
    // PC_String_Parse: whatever token comes next.
    std::string ReadString(std::string_view keyword) { return Read(keyword).text; }

    // PC_Script_Parse: the tokens between '{' and '}', each followed by a space, those longer
    // than one character in double quotes, in at most 1,023 characters.
    std::string ReadScript(std::string_view keyword) {
        if (!gamefiles::SameIgnoringCase(Read(keyword).text, "{"))
            Fail(std::string(keyword) + " has no {");
        std::string script;
        for (;;) {
            const Token token = Read(keyword);
            if (gamefiles::SameIgnoringCase(token.text, "}")) return script;
            script += token.text.size() > 1 ? Quoted(token.text) : token.text;
            script += ' ';
            script.resize(std::min<std::size_t>(script.size(), 1023));
        }
    }

    // Menu_Parse and Item_Parse: '{', then keywords up to a token that starts with '}'.
    template <typename Def, std::size_t N>
    void ReadBlock(std::string_view what, const Keyword<Def> (&keywords)[N], Def& def) {
        const Token open = Read(what);
        if (open.text.empty() || open.text[0] != '{') Fail(std::string(what) + " has no {");
        for (;;) {
            const Token token = Read(what);
            if (!token.text.empty() && token.text[0] == '}') return;
            const auto known = std::find_if(
                std::begin(keywords), std::end(keywords), [&](const Keyword<Def>& keyword) {
                    return gamefiles::SameIgnoringCase(token.text, keyword.name);
                });
            if (known == std::end(keywords)) {
                Fail("the " + std::string(what) + " keyword " + Quoted(token.text) +
                     " is not read here");
            }
            known->read(*this, def, known->name);
        }
    }

private:
    ScriptTokens tokens_;
};

constexpr Keyword<ItemDef> kItemKeywords[] = {
    {"name", [](auto& p, auto& item, auto k) { item.name = p.ReadString(k); }},
    {"type", [](auto& p, auto& item, auto k) { item.type = p.ReadInt(k); }},
    {"style", [](auto& p, auto& item, auto k) { item.style = p.ReadInt(k); }},
    {"rect", [](auto& p, auto& item, auto k) { item.rect = p.ReadRect(k); }},
    {"background",
     [](auto& p, auto& item, auto k) {
         // RE_RegisterShaderNoMip: a name of MAX_QPATH or more is handle 0.
         item.background = p.ReadString(k);
         if (item.background.size() > kMaxPictureName) item.background.clear();
     }},
    {"backcolor", [](auto& p, auto& item, auto k) { item.backColor = p.ReadColour(k); }},
    {"forecolor",
     [](auto& p, auto& item, auto k) {
         item.foreColor = p.ReadColour(k);
         item.foreColorSet = true;
     }},
    {"bordercolor", [](auto& p, auto& item, auto k) { item.borderColor = p.ReadColour(k); }},
    {"visible", [](auto& p, auto& item, auto k) { item.visible |= p.ReadInt(k) != 0; }},
    {"decoration", [](auto&, auto& item, auto) { item.decoration = true; }},
    {"border", [](auto& p, auto& item, auto k) { item.border = p.ReadInt(k); }},
    {"textalignx", [](auto& p, auto& item, auto k) { item.textAlignX = p.ReadFloat(k); }},
    {"textaligny", [](auto& p, auto& item, auto k) { item.textAlignY = p.ReadFloat(k); }},
    {"textalign", [](auto& p, auto& item, auto k) { item.textAlign = p.ReadInt(k); }},
    {"textfont", [](auto& p, auto& item, auto k) { item.font = p.ReadString(k); }},
    {"textscale", [](auto& p, auto& item, auto k) { item.textScale = p.ReadFloat(k); }},
    {"text", [](auto& p, auto& item, auto k) { item.text = p.ReadString(k); }},
    {"hotkey",
     [](auto& p, auto& item, auto k) {
         const std::string key = p.ReadString(k);
         item.hotKey = key.empty() ? '\0' : key[0];
     }},
    {"action", [](auto& p, auto& item, auto k) { item.action = p.ReadScript(k); }},
};

constexpr Keyword<MenuDef> kMenuKeywords[] = {
    {"name", [](auto& p, auto& menu, auto k) { menu.name = p.ReadString(k); }},
    {"visible", [](auto& p, auto& menu, auto k) { menu.visible |= p.ReadInt(k) != 0; }},
    {"fullScreen", [](auto& p, auto& menu, auto k) { menu.fullScreen = p.ReadInt(k) != 0; }},
    {"rect", [](auto& p, auto& menu, auto k) { menu.rect = p.ReadRect(k); }},
    {"focusColor", [](auto& p, auto& menu, auto k) { menu.focusColor = p.ReadColour(k); }},
    {"disablecolor", [](auto& p, auto& menu, auto k) { menu.disableColor = p.ReadColour(k); }},
    {"onOpen", [](auto& p, auto& menu, auto k) { menu.onOpen = p.ReadScript(k); }},
    {"onClose", [](auto& p, auto& menu, auto k) { menu.onClose = p.ReadScript(k); }},
    {"onESC", [](auto& p, auto& menu, auto k) { menu.onEsc = p.ReadScript(k); }},
    {"itemDef",
     [](Parser& p, MenuDef& menu, std::string_view) {
         if (menu.items.size() == kMaxMenuItems) {
             p.Fail("a menu holds more than " + std::to_string(kMaxMenuItems) + " items");
         }
         p.ReadBlock("itemDef", kItemKeywords, menu.items.emplace_back());
     }},
};

// The types and styles whose painting (Item_Paint, Window_Paint) the look follows: text and
// buttons paint their text; radio buttons, check boxes, combos and unknown types nothing more.
bool Drawable(const ItemDef& item) {
    const bool paintsNothingMore =
        item.type == 2 || item.type == 3 || item.type == 5 || item.type < 0 || item.type > 16;
    return (item.type == kItemText || item.type == kItemButton || paintsNothingMore) &&
           item.style != kStyleCinematic;
}

}  // namespace

std::vector<MenuDef> ReadMenuFile(std::string_view file) {
    if (file.size() > kMaxMenuFileSize) {
        throw Refused("the menu file is " + std::to_string(file.size()) +
                      " bytes long; the look reads menu files of up to 1 MiB");
    }
    Parser parser(file);
    std::vector<MenuDef> menus;
    while (const std::optional<Token> token = parser.Next()) {
        if (!token->text.empty() && token->text[0] == '}') break;
        if (gamefiles::SameIgnoringCase(token->text, "assetGlobalDef")) {
            parser.Fail("the keyword \"assetGlobalDef\" is not read here");
        }
        if (gamefiles::SameIgnoringCase(token->text, "menuDef")) {
            if (menus.size() == kMaxMenus) {
                parser.Fail("the file holds more than " + std::to_string(kMaxMenus) + " menus");
            }
            parser.ReadBlock("menuDef", kMenuKeywords, menus.emplace_back());
        }
    }
    return menus;
}

MenuDef ReadRadioMenu(std::string_view file) {
    std::vector<MenuDef> menus = ReadMenuFile(file);
    MenuDef* radio = nullptr;
    for (MenuDef& menu : menus) {
        if (gamefiles::SameIgnoringCase(menu.name, kRadioMenuName)) radio = &menu;
    }
    if (!radio) throw Refused("the file holds no menu named ingame_radio");
    MenuDef menu = std::move(*radio);
    if (!menu.onOpen.empty()) {
        throw Refused("the menu's onOpen script runs commands the look does not run");
    }
    for (const ItemDef& item : menu.items) {
        if (item.visible && !Drawable(item)) {
            throw Refused("the item " + Quoted(item.name) + " is of a type or style drawn by " +
                          "more than its pictures and text");
        }
    }
    if (menu.fullScreen) menu.rect = {0, 0, 640, 480};
    return menu;
}

}  // namespace corvane::menulook
