#include "wingui/fonts.h"

#include "wingui/dpi.h"
#include "wingui/gdi.h"

namespace corvane::wingui {
namespace {

int CALLBACK NoteFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

}  // namespace

HFONT MakeFontOfHeight(const wchar_t* face, int pixels, int weight) {
    LOGFONTW font{};
    font.lfHeight = -pixels;
    font.lfWeight = weight;
    font.lfCharSet = ANSI_CHARSET;
    font.lfQuality = DEFAULT_QUALITY;
    lstrcpynW(font.lfFaceName, face, LF_FACESIZE);
    return CreateFontIndirectW(&font);
}

HFONT MakeFont(const wchar_t* face, int points20, int weight, UINT dpi) {
    return MakeFontOfHeight(face, Px(points20, dpi), weight);
}

const wchar_t* InstalledFace(const wchar_t* face, const wchar_t* fallback) noexcept {
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(wanted.lfFaceName, face, LF_FACESIZE);
    bool found = false;
    EnumFontFamiliesExW(ScopedGetDC(nullptr).get(), &wanted, NoteFound,
                        reinterpret_cast<LPARAM>(&found), 0);
    return found ? face : fallback;
}

const wchar_t* DialogFace() {
    static const wchar_t* face = InstalledFace(L"Microsoft Sans Serif", L"MS Sans Serif");
    return face;
}

}  // namespace corvane::wingui
