// The title picture of the main window, whole in its box at any DPI.
#pragma once

#include <windows.h>

#include "windows/resource.h"
#include "wingui/gdi.h"

namespace corvane::gui {

struct ShippedPicture {
    int id;  // resource id
    int width, height;
};

// The pictures the exe carries, smallest first: the design's 170 x 72 at 100, 150, 200 and 300 %.
inline constexpr ShippedPicture kTitlePictures[] = {{IDB_TITLE_100, 170, 72},
                                                    {IDB_TITLE_150, 255, 108},
                                                    {IDB_TITLE_200, 340, 144},
                                                    {IDB_TITLE_300, 510, 216}};

// The smallest shipped picture that covers a box of that size, the largest where none does.
const ShippedPicture& TitlePictureFor(SIZE box);

// The picture for the box, exactly its size: the shipped one where it matches, else the one
// TitlePictureFor gives, scaled once with halftone quality. Null when it cannot be made.
HBITMAP MakeTitlePicture(SIZE box);

// Shows the picture made for a box of that size in the picture box, and returns it, to be kept
// while it is shown. A picture box without a picture paints nothing, not even its background:
// without one (a system without the cabinet reader) the box is hidden and its window paints the
// place.
wingui::OwnedBitmap ShowTitlePicture(HWND box, SIZE size);

}  // namespace corvane::gui
