// The main window: ten slot boxes, menu mode, voice set, transparency, OK, Help and Exit.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>

#include "menufile/menu_reader.h"
#include "menufile/menu_selection.h"
#include "windows/form1_ids.h"
#include "windows/frm_help.h"
#include "windows/frm_look.h"
#include "windows/pick_voices.h"
#include "windows/program.h"
#include "windows/slot_boxes.h"
#include "wingui/base_window.h"
#include "wingui/designed_window.h"
#include "wingui/gdi.h"
#include "wingui/shortcuts.h"

namespace corvane::gui {
class Form1 final : public wingui::BaseWindow<Form1>, public RadioMenuView {
public:
    // Creates the window from its design, runs its load handler, then shows it.
    explicit Form1(Program& program);
    ~Form1() override;

    void SelectVoiceOption(std::int16_t index) override;
    void LoadCommands(std::int16_t useStandard) override;
    void RestoreSlot(std::int16_t slot, std::int16_t position) override {
        boxes_.Restore(slot, position);
    }
    void EnableItems(std::int16_t enable);
    MenuSelection ReadSelection() const;

    // The help window while it is loaded, else null.
    FrmHelp* helpWindow() const { return help_ && help_->hwnd() ? help_.get() : nullptr; }
    // The in-game look while it is loaded, else null.
    FrmLook* lookWindow() const { return look_ && look_->hwnd() ? look_.get() : nullptr; }

    LRESULT HandleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

protected:
    void OnUnhandledError(const std::exception& error) override { program_.Fail(error); }

private:
    HWND Item(int id) const { return GetDlgItem(hwnd(), id); }
    bool IsChecked(int id) const;
    void SelectOption(int first, std::int16_t index);
    void SelectMenuOption(std::int16_t index);
    void OnCreate();
    void Load();
    // Then the in-game look follows what changed.
    void OnCommand(int id, int code);
    void OnControl(int id, int code);
    void OnSlotNotification(int slot, int code);
    void OnMenuClick(std::int16_t index) { EnableItems(index); }
    void OnVoiceClick(std::int16_t index);
    void OnOk();
    void OnHelp();
    void OnLook();
    LRESULT OnColour(HDC dc, HWND control) const;
    void OnDrawItem(const DRAWITEMSTRUCT& item) const;
    void ShowTitlePicture(UINT dpi);

    Program& program_;
    wingui::DesignedWindow designed_;
    wingui::OwnedBitmap title_;
    std::unique_ptr<FrmHelp> help_;
    std::unique_ptr<FrmLook> look_;
    wingui::Shortcuts shortcuts_;
    HWND tooltips_ = nullptr;
    HWND lastFocus_ = nullptr;
    bool restoring_ = false;  // a radio menu file was there at start
    SlotBoxes boxes_;
    PickVoices voices_{program_};
};

}  // namespace corvane::gui
