// The main window's ten slot boxes, Combo(1) to Combo(10): the set of entries they hold, the
// height of their closed field, what is selected in them, and which of the user's choices in
// them is a new pick.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "catalogue/voice_catalogue.h"
#include "menufile/menu_selection.h"
#include "windows/form1_design.h"
#include "wingui/designed_window.h"

namespace corvane::gui {

class SlotBoxes {
public:
    // True for the id of one of the boxes.
    static bool Holds(int id) { return id > form1::kCombo && id <= form1::kCombo + kSlotCount; }

    // Makes the boxes in the window from their rows of its design, Combo(1) first. The first box
    // shows how much border the system puts round a field; the others are made with the field
    // that fills their designed height.
    void Create(HWND window, const wingui::DesignedWindow& designed,
                std::span<const wingui::ControlSpec> rows, HWND tooltips);

    // WM_MEASUREITEM: the height of the closed field, or of an entry of the list.
    UINT ItemHeight(bool field, UINT dpi) const {
        return static_cast<UINT>(field && fieldHeight_ > 0 ? fieldHeight_
                                                           : wingui::Px(form1::kListItem, dpi));
    }
    // After a DPI change: every box's list entries and closed field for the new DPI.
    void LayOut(UINT dpi);

    // Empties the boxes' selections and has them hold `set`, now if the window is shown, else
    // once Fill is called.
    void Load(VoiceSet set);
    // The set Load last asked for, nullopt before the first.
    std::optional<VoiceSet> wanted() const { return wanted_; }
    // Does what Load asked for and is not done yet.
    void Fill();
    // Selects list position `position` (0-based) in Combo(slot), slot 1..10, the boxes filled
    // first as Load asked.
    void Restore(int slot, int position) {
        Fill();
        Select(slot, position);
    }
    void Enable(bool enable) {
        for (int slot = 1; slot <= kSlotCount; ++slot) EnableWindow(Box(slot), enable);
    }
    std::array<SlotChoice, kSlotCount> Selection() const;

    // The entry of the set the boxes hold, 1-based, that the user has just picked in Combo(slot)
    // (CBN_SELCHANGE or CBN_SELENDOK); nullopt when it was told already or nothing is picked.
    struct Pick {
        VoiceSet set;
        std::int16_t entry;
    };
    std::optional<Pick> NewPick(int slot);
    // CBN_DROPDOWN: a list opened, and a pick in it is new even of the entry picked before.
    void ListOpened() { ++openings_; }

private:
    void Select(int slot, int position) {
        SendMessageW(Box(slot), CB_SETCURSEL, static_cast<WPARAM>(position), 0);
    }
    void FitField(int slot, UINT dpi);
    HWND Box(int slot) const { return GetDlgItem(window_, form1::kCombo + slot); }

    HWND window_ = nullptr;
    std::span<const wingui::ControlSpec> rows_;
    int fieldHeight_ = 0;             // of a box's closed field, in pixels
    std::optional<VoiceSet> holds_;   // the set the boxes were last filled with
    std::optional<VoiceSet> wanted_;  // the set Load last asked for
    bool emptyPending_ = false;       // Load asked for empty selections not yet made
    // One pick can be told twice, as a change and as the end of a choice in the open list; a
    // pick of the entry already selected is told only as the end of the choice.
    struct Told {
        int slot = 0, position = -1;
        unsigned opening = 0;  // which opening of a list it came in
        bool operator==(const Told&) const = default;
    };
    Told lastPick_;
    unsigned openings_ = 0;
};

}  // namespace corvane::gui
