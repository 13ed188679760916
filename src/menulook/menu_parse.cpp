#include "menulook/menu_parse.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "menulook/refused.h"
#include "menulook/script_tokens.h"
#include "menulook/x86_numbers.h"

namespace corvane::menulook {
namespace {

// Q_stricmp (q_shared.c): ASCII letters without case.
bool SameWord(std::string_view a, std::string_view b) {
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; };
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (upper(a[i]) != upper(b[i])) return false;
    }
    return true;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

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
        if (!SameWord(Read(keyword).text, "{")) Fail(std::string(keyword) + " has no {");
        std::string script;
        for (;;) {
            const Token token = Read(keyword);
            if (SameWord(token.text, "}")) return script;
            script += token.text.size() > 1 ? Quoted(token.text) : token.text;
            script += ' ';
            script.resize(std::min<std::size_t>(script.size(), 1023));
        }
    }

    // Menu_Parse and Item_Parse: '{', then keywords up to a token that starts with '}'.
    template <typename Keywords>
    void ReadBlock(std::string_view what, const Keywords& keywords) {
        const Token open = Read(what);
        if (open.text.empty() || open.text[0] != '{') Fail(std::string(what) + " has no {");
        for (;;) {
            const Token token = Read(what);
            if (!token.text.empty() && token.text[0] == '}') return;
            bool known = false;
            for (const auto& [name, read] : keywords) {
                if (SameWord(token.text, name)) {
                    read(name);
                    known = true;
                    break;
                }
            }
            if (!known) {
                Fail("the " + std::string(what) + " keyword " + Quoted(token.text) +
                     " is not read here");
            }
        }
    }

    ItemDef ReadItem() {
        ItemDef item;
        using Read = std::function<void(std::string_view)>;
        const std::pair<std::string_view, Read> keywords[] = {
            {"name", [&](auto k) { item.name = ReadString(k); }},
            {"type", [&](auto k) { item.type = ReadInt(k); }},
            {"style", [&](auto k) { item.style = ReadInt(k); }},
            {"rect", [&](auto k) { item.rect = ReadRect(k); }},
            {"background",
             [&](auto k) {
                 // RE_RegisterShaderNoMip: a name of MAX_QPATH or more is handle 0.
                 item.background = ReadString(k);
                 if (item.background.size() > kMaxPictureName) item.background.clear();
             }},
            {"backcolor", [&](auto k) { item.backColor = ReadColour(k); }},
            {"forecolor",
             [&](auto k) {
                 item.foreColor = ReadColour(k);
                 item.foreColorSet = true;
             }},
            {"bordercolor", [&](auto k) { item.borderColor = ReadColour(k); }},
            {"visible", [&](auto k) { item.visible |= ReadInt(k) != 0; }},
            {"decoration", [&](auto) { item.decoration = true; }},
            {"border", [&](auto k) { item.border = ReadInt(k); }},
            {"textalignx", [&](auto k) { item.textAlignX = ReadFloat(k); }},
            {"textaligny", [&](auto k) { item.textAlignY = ReadFloat(k); }},
            {"textalign", [&](auto k) { item.textAlign = ReadInt(k); }},
            {"textfont", [&](auto k) { item.font = ReadString(k); }},
            {"textscale", [&](auto k) { item.textScale = ReadFloat(k); }},
            {"text", [&](auto k) { item.text = ReadString(k); }},
            {"hotkey",
             [&](auto k) {
                 const std::string key = ReadString(k);
                 item.hotKey = key.empty() ? '\0' : key[0];
             }},
            {"action", [&](auto k) { item.action = ReadScript(k); }},
        };
        ReadBlock("itemDef", keywords);
        return item;
    }

    MenuDef ReadMenu() {
        MenuDef menu;
        using Read = std::function<void(std::string_view)>;
        const std::pair<std::string_view, Read> keywords[] = {
            {"name", [&](auto k) { menu.name = ReadString(k); }},
            {"visible", [&](auto k) { menu.visible |= ReadInt(k) != 0; }},
            {"fullScreen", [&](auto k) { menu.fullScreen = ReadInt(k) != 0; }},
            {"rect", [&](auto k) { menu.rect = ReadRect(k); }},
            {"focusColor", [&](auto k) { menu.focusColor = ReadColour(k); }},
            {"disablecolor", [&](auto k) { menu.disableColor = ReadColour(k); }},
            {"onOpen", [&](auto k) { menu.onOpen = ReadScript(k); }},
            {"onClose", [&](auto k) { menu.onClose = ReadScript(k); }},
            {"onESC", [&](auto k) { menu.onEsc = ReadScript(k); }},
            {"itemDef",
             [&](auto) {
                 if (menu.items.size() == kMaxMenuItems) {
                     Fail("a menu holds more than " + std::to_string(kMaxMenuItems) + " items");
                 }
                 menu.items.push_back(ReadItem());
             }},
        };
        ReadBlock("menuDef", keywords);
        return menu;
    }

private:
    ScriptTokens tokens_;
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
        if (SameWord(token->text, "assetGlobalDef")) {
            parser.Fail("the keyword \"assetGlobalDef\" is not read here");
        }
        if (SameWord(token->text, "menuDef")) {
            if (menus.size() == kMaxMenus) {
                parser.Fail("the file holds more than " + std::to_string(kMaxMenus) + " menus");
            }
            menus.push_back(parser.ReadMenu());
        }
    }
    return menus;
}

MenuDef ReadRadioMenu(std::string_view file) {
    std::vector<MenuDef> menus = ReadMenuFile(file);
    const MenuDef* radio = nullptr;
    for (const MenuDef& menu : menus) {
        if (SameWord(menu.name, kRadioMenuName)) radio = &menu;
    }
    if (!radio) throw Refused("the file holds no menu named ingame_radio");
    MenuDef menu = *radio;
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
