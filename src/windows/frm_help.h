// The help window: where to run the tool, what its options need, title, version and credits.
#pragma once

#include <windows.h>

#include <memory>

#include "windows/program.h"
#include "wingui/base_window.h"
#include "wingui/designed_window.h"

namespace corvane::gui {

namespace help {
enum Id : int {
    kOk = IDOK,
    kTitle = 100,
    kVersion,
    kLabel2,
    kDescription,
    kLabel1,
    kLabel4,
    kLabel5,
    kLabel6,
    kLabel7,  // the in-game look
};
}  // namespace help

class FrmHelp final : public wingui::BaseWindow<FrmHelp> {
public:
    // Loads the window from its design and shows it, modeless.
    explicit FrmHelp(Program& program);
    ~FrmHelp() override;

    void BringForward();

    LRESULT HandleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

protected:
    void OnUnhandledError(const std::exception& error) override { program_.Fail(error); }

private:
    // Owning the window from a hidden one keeps it off the taskbar without a tool-window frame.
    struct HiddenOwner {
        HiddenOwner();
        ~HiddenOwner();
        HiddenOwner(const HiddenOwner&) = delete;
        HiddenOwner& operator=(const HiddenOwner&) = delete;
        HWND hwnd;
    };

    static RECT DesignedFrame(UINT dpi);
    void OnCreate();
    void Paint();
    LRESULT OnColour(HDC dc, HWND control) const;

    Program& program_;
    wingui::DesignedWindow designed_;
    // Destroyed first, taking the help window with it; made before the window, so a window that
    // cannot be created leaves no hidden owner behind.
    HiddenOwner owner_;
};

}  // namespace corvane::gui
