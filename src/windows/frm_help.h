// The help window: where to run the tool, what its options need, title, version and credits.
#pragma once

#include <windows.h>

#include <memory>

#include "windows/base_window.h"
#include "windows/program.h"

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
};
}  // namespace help

class FrmHelp final : public BaseWindow<FrmHelp> {
public:
    // Loads the window from its design and shows it, modeless.
    explicit FrmHelp(Program& program);
    ~FrmHelp() override;

    void BringForward();

    LRESULT HandleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

protected:
    void OnUnhandledError(const std::exception& error) override { program_.Fail(error); }

private:
    struct Look;

    void LayOut(UINT dpi);
    void Paint();
    LRESULT OnColour(HDC dc, HWND control) const;
    void OnDpiChanged(UINT dpi, const RECT& suggested);

    Program& program_;
    std::unique_ptr<Look> look_;
    // Owning the window from a hidden one keeps it off the taskbar without a tool-window frame.
    HWND hiddenOwner_ = nullptr;
};

}  // namespace corvane::gui
