// The in-game look: the part of the game's screen the radio menu covers, as the game would draw
// the menu that OK would write now. It follows the main window's choices, paints every pixel of
// its client area from pixels of its own, and never waits for the game's art: pictures still
// being read are painted once they are ready.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "windows/look_source.h"
#include "windows/program.h"
#include "windows/selection_watcher.h"
#include "wingui/base_window.h"
#include "wingui/dib_section.h"
#include "wingui/gdi.h"

namespace corvane::gui {

namespace look {
enum Id : int {
    kStatus = 100,     // the status line
    kModsMenus = 101,  // what Multiple Menus shows in place of the menu
};

inline constexpr wchar_t kCaption[] = L"Corvane - In-game look";
inline constexpr wchar_t kModsMenusText[] =
    L"Multiple Menus: in the game, the server mod's own radio menus apply.";

// Where a window of `size` opens beside `owner`, in the monitor's `work` area: to its right,
// else to its left, else as far right as the work area lets it; never above or below the work
// area where it fits.
POINT PlaceBeside(const RECT& owner, SIZE size, const RECT& work);
}  // namespace look

class FrmLook final : public wingui::BaseWindow<FrmLook>, public SelectionWatcher {
public:
    // The window told that pictures are ready: it paints again.
    static constexpr UINT kPicturesReady = WM_APP + 2;

    // Shows the window beside `owner`, which keeps the focus, with `selection` drawn.
    FrmLook(Program& program, HWND owner, const MenuSelection& selection);
    ~FrmLook() override;

    // Shows the window again in front, the focus left where it is.
    void BringForward();
    void SelectionChanged(const MenuSelection& selection) override;

    // The bytes OK would write now; nullopt with Multiple Menus, where OK removes the file.
    const std::optional<std::string>& menuFile() const { return menuFile_; }
    // What the status line says: what is missing or damaged, UTF-8.
    void SetStatus(std::string_view text);
    // The pixels the client area is painted from, the whole of it.
    const wingui::DibSection& pixels() const { return pixels_; }

    LRESULT HandleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

protected:
    void OnUnhandledError(const std::exception& error) override { program_.Fail(error); }

private:
    void OnCreate();
    void MakeFont();
    void LayOut();
    void Render();
    void Repaint();
    void OnPaint();
    int StatusHeight() const;
    SIZE OpeningClient(UINT dpi) const;
    LRESULT OnColour(HDC dc) const;

    Program& program_;
    HWND owner_;
    UINT dpi_ = 96;
    std::optional<std::string> menuFile_;
    bool told_ = false;  // menuFile_ holds a selection's file
    wingui::DibSection pixels_;
    wingui::OwnedFont font_;
};

}  // namespace corvane::gui
