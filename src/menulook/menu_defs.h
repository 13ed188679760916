// A menu as the UI holds it once parsed (menuDef_t, itemDef_t, windowDef_t in ui_shared.h): only
// what the keywords read here set, with the defaults of Menu_Init, Item_Init and Window_Init.
#pragma once

#include <string>
#include <vector>

#include "menulook/quad.h"

namespace corvane::menulook {

inline constexpr std::size_t kMaxMenus = 64;        // MAX_MENUS, ui_shared.h
inline constexpr std::size_t kMaxMenuItems = 128;   // MAX_MENUITEMS, ui_shared.h
inline constexpr std::size_t kMaxPictureName = 63;  // MAX_QPATH less the end

// The values of the keywords style, type, border and textalign (ui/menudef.h).
enum WindowStyle { kStyleEmpty = 0, kStyleFilled = 1, kStyleShader = 2, kStyleCinematic = 3 };
enum ItemType { kItemText = 0, kItemButton = 1 };
enum WindowBorder { kBorderNone = 0, kBorderFull = 1, kBorderHorizontal = 2, kBorderVertical = 3 };
enum TextAlign { kAlignLeft = 0, kAlignCenter = 1, kAlignRight = 2 };

struct Rectangle {
    float x = 0, y = 0, w = 0, h = 0;
};

struct ItemDef {
    std::string name;
    int type = kItemText;
    int style = kStyleEmpty;
    Rectangle rect;  // rectClient, as the file gives it
    // The picture it names; empty for none, as a name the engine refuses (empty, or longer than
    // kMaxPictureName) gives handle 0 too.
    std::string background;
    Colour backColor{0, 0, 0, 0};
    Colour foreColor{1, 1, 1, 1};
    bool foreColorSet = false;  // WINDOW_FORECOLORSET
    Colour borderColor{0, 0, 0, 0};
    bool visible = false;  // WINDOW_VISIBLE: "visible N" sets it for N other than 0, never clears
    bool decoration = false;
    int border = kBorderNone;
    float borderSize = 1;
    float textAlignX = 0, textAlignY = 0;
    int textAlign = kAlignLeft;
    std::string text;
    std::string font;  // as the file names it; empty for none
    float textScale = 1;
    char hotKey = '\0';
    std::string action;  // the script as PC_Script_Parse keeps it
};

struct MenuDef {
    std::string name;
    bool visible = false;
    bool fullScreen = false;
    Rectangle rect;
    Colour focusColor{0, 0, 0, 0};
    Colour disableColor{0, 0, 0, 0};
    std::string onOpen, onClose, onEsc;
    std::vector<ItemDef> items;
};

}  // namespace corvane::menulook
