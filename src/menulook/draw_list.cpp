#include "menulook/draw_list.h"

#include "menulook/font_layout.h"
#include "menulook/x86_numbers.h"

namespace corvane::menulook {
namespace {

constexpr Colour kWhite{1, 1, 1, 1};  // trap_R_SetColor(NULL)

class Painter {
public:
    explicit Painter(const TextMeasure& measure) : measure_(measure) {}

    std::vector<DrawCall> Paint(const MenuDef& menu) {
        // Menu_PaintAll clears the colour first; Menu_Paint draws a full-screen menu's
        // background, which MenuParse_background never keeps: handle 0.
        if (menu.fullScreen) HandlePic(0, 0, 640, 480, "");
        // The menu's own Window_Paint draws nothing: it has no style or border here.
        for (const ItemDef& item : menu.items) {
            if (!item.visible) continue;  // Item_Paint
            const Rectangle rect = ScreenRect(menu, item);
            WindowPaint(item, rect);
            if (item.type == kItemText || item.type == kItemButton) TextPaint(item, rect);
        }
        return std::move(calls_);
    }

private:
    // Menu_UpdatePosition and Item_SetScreenCoords: the menu's corner, the item's border, its rect.
    static Rectangle ScreenRect(const MenuDef& menu, const ItemDef& item) {
        float x = menu.rect.x, y = menu.rect.y;
        if (item.border != 0) {
            x += item.borderSize;
            y += item.borderSize;
        }
        return {x + item.rect.x, y + item.rect.y, item.rect.w, item.rect.h};
    }

    void SetColour(const Colour& colour) { colour_ = colour; }

    void Picture(float x, float y, float w, float h, float s1, float t1, float s2, float t2,
                 std::string picture) {
        calls_.push_back(Quad{x, y, w, h, s1, t1, s2, t2, std::move(picture), colour_});
    }

    // UI_DrawHandlePic (ui_atoms.c): a negative size flips the picture and is made positive.
    void HandlePic(float x, float y, float w, float h, const std::string& picture) {
        float s1 = 0, s2 = 1, t1 = 0, t2 = 1;
        if (w < 0) {
            w = -w;
            s1 = 1;
            s2 = 0;
        }
        if (h < 0) {
            h = -h;
            t1 = 1;
            t2 = 0;
        }
        Picture(x, y, w, h, s1, t1, s2, t2, picture.empty() ? kDefaultPicture : picture);
    }

    // The engine's white picture with corners 0,0,0,0, as every fill and line is handed it.
    void White(float x, float y, float w, float h) {
        Picture(x, y, w, h, 0, 0, 0, 0, kWhitePicture);
    }
    // UI_FillRect (ui_atoms.c)
    void FillRect(float x, float y, float w, float h, const Colour& colour) {
        SetColour(colour);
        White(x, y, w, h);
        SetColour(kWhite);
    }
    // _UI_DrawRectTopBottom and _UI_DrawRectLeftRight (ui_main.c)
    void TopBottom(const Rectangle& r, float size) {
        White(r.x, r.y, r.w, size);
        White(r.x, r.y + r.h - size, r.w, size);
    }
    void Sides(const Rectangle& r, float size) {
        White(r.x, r.y, size, r.h);
        White(r.x + r.w - size, r.y, size, r.h);
    }

    // Window_Paint (ui_shared.c): the fill or picture inset by the border, then the border.
    void WindowPaint(const ItemDef& w, const Rectangle& rect) {
        if (w.style == kStyleEmpty && w.border == kBorderNone) return;
        Rectangle fill = rect;
        if (w.border != kBorderNone) {
            fill.x += w.borderSize;
            fill.y += w.borderSize;
            fill.w -= w.borderSize + 1;
            fill.h -= w.borderSize + 1;
        }
        if (w.style == kStyleFilled) {
            if (!w.background.empty()) {
                SetColour(w.backColor);
                HandlePic(fill.x, fill.y, fill.w, fill.h, w.background);
                SetColour(kWhite);
            } else {
                FillRect(fill.x, fill.y, fill.w, fill.h, w.backColor);
            }
        } else if (w.style == kStyleShader) {
            // The colour set before stays where the item gives no forecolor.
            if (w.foreColorSet) SetColour(w.foreColor);
            HandlePic(fill.x, fill.y, fill.w, fill.h, w.background);
            SetColour(kWhite);
        }
        if (w.border == kBorderFull) {
            SetColour(w.borderColor);  // _UI_DrawRect
            TopBottom(rect, w.borderSize);
            Sides(rect, w.borderSize);
            SetColour(kWhite);
        } else if (w.border == kBorderHorizontal) {
            SetColour(w.borderColor);
            TopBottom(rect, w.borderSize);
            SetColour(kWhite);
        } else if (w.border == kBorderVertical) {
            SetColour(w.borderColor);
            Sides(rect, w.borderSize);
            SetColour(kWhite);
        }
    }

    // Item_Text_Paint with Item_SetTextExtents, ToWindowCoords and Item_TextColor (ui_shared.c),
    // then UI_DrawText (ui_atoms.c).
    void TextPaint(const ItemDef& item, const Rectangle& rect) {
        if (item.text.empty()) return;
        const int width = measure_.Width(item.text, item.font, item.textScale);
        float x = item.textAlignX, y = item.textAlignY;
        if (item.textAlign == kAlignRight) {
            x = item.textAlignX - static_cast<float>(width);
        } else if (item.textAlign == kAlignCenter) {
            x = item.textAlignX - static_cast<float>(width / 2);
        }
        // ToWindowCoords adds the border once more, to a rect that holds it already.
        if (item.border != kBorderNone) {
            x += item.borderSize;
            y += item.borderSize;
        }
        x += rect.x;
        y += rect.y;
        calls_.push_back(TextCall{TruncateToInt(x), TruncateToInt(y), item.textScale, item.font,
                                  item.foreColor, item.text});
        // The engine leaves the text's last colour set; without a font it draws and sets nothing.
        if (!item.font.empty()) colour_ = ColourAfterText(item.foreColor, item.text);
    }

    const TextMeasure& measure_;
    std::vector<DrawCall> calls_;
    Colour colour_ = kWhite;
};

}  // namespace

std::vector<DrawCall> MakeDrawList(const MenuDef& menu, const TextMeasure& measure) {
    return Painter(measure).Paint(menu);
}

}  // namespace corvane::menulook
