#include "windows/slot_boxes.h"

#include <windows.h>

#include <string>
#include <vector>

#include "platform/wide_text_win.h"

namespace corvane::gui {
using namespace form1;

void SlotBoxes::Create(HWND window, const wingui::DesignedWindow& designed,
                       std::span<const wingui::ControlSpec> rows, HWND tooltips) {
    window_ = window;
    rows_ = rows;
    designed.CreateControls(rows.first(1), tooltips);
    FitField(1, designed.dpi());
    designed.CreateControls(rows.subspan(1), tooltips);
    for (int slot = 2; slot <= kSlotCount; ++slot) FitField(slot, designed.dpi());
}

// The closed box is its field plus a border of the system's choosing: the field is sized so that
// the sum is the designed height. The first box's field is the one the boxes made after it are
// measured with.
void SlotBoxes::FitField(int slot, UINT dpi) {
    HWND box = Box(slot);
    const RECT want = wingui::ToPixels(rows_[static_cast<std::size_t>(slot - 1)].box, dpi);
    // Wine reports the field 2 pixels taller than it was set: step from what was set.
    auto field = fieldHeight_ > 0 ? fieldHeight_
                                  : SendMessageW(box, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0);
    for (int attempt = 0; attempt < 3; ++attempt) {
        RECT now;
        GetWindowRect(box, &now);
        const auto excess = (now.bottom - now.top) - (want.bottom - want.top);
        if (excess == 0) break;
        field -= excess;
        SendMessageW(box, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field);
    }
    if (slot == 1) fieldHeight_ = static_cast<int>(field);
}

void SlotBoxes::LayOut(UINT dpi) {
    fieldHeight_ = 0;
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        SendMessageW(Box(slot), CB_SETITEMHEIGHT, 0, wingui::Px(kListItem, dpi));
        FitField(slot, dpi);
    }
}

// Until the window is shown, the boxes are filled only once the reader needs their entries, so a
// file for the Zarn set does not fill them with the Standard set first.
void SlotBoxes::Load(VoiceSet set) {
    wanted_ = set;
    emptyPending_ = true;
    if (IsWindowVisible(window_)) Fill();
}

void SlotBoxes::Fill() {
    if (!emptyPending_) return;
    emptyPending_ = false;
    lastPick_ = {};  // the same entry picked again in the emptied boxes is a new pick
    if (holds_ == wanted_) {
        // The boxes hold that set already: emptying and refilling them would only end here too.
        for (int slot = 1; slot <= kSlotCount; ++slot) Select(slot, -1);
        return;
    }
    // Without redrawing after every change, emptying and filling is many times faster on Wine.
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        SendMessageW(Box(slot), WM_SETREDRAW, FALSE, 0);
        if (holds_) SendMessageW(Box(slot), CB_RESETCONTENT, 0, 0);
    }
    std::vector<std::wstring> texts;
    for (std::int16_t j = 1; j <= VoiceSetSize(*wanted_); ++j)
        texts.push_back(platform::Widen(ItemList(*wanted_, j)));
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        HWND box = Box(slot);
        SendMessageW(box, CB_INITSTORAGE, texts.size(), 32 * texts.size() * sizeof(wchar_t));
        for (const std::wstring& text : texts) {
            SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        }
    }
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        SendMessageW(Box(slot), WM_SETREDRAW, TRUE, 0);
        InvalidateRect(Box(slot), nullptr, TRUE);
    }
    holds_ = wanted_;
}

std::array<SlotChoice, kSlotCount> SlotBoxes::Selection() const {
    std::array<SlotChoice, kSlotCount> slots{};
    for (int slot = 1; slot <= kSlotCount; ++slot) {
        HWND box = Box(slot);
        SlotChoice& choice = slots[slot - 1];
        choice.position = static_cast<std::int16_t>(SendMessageW(box, CB_GETCURSEL, 0, 0));
        if (choice.position < 0) continue;
        const auto length = SendMessageW(box, CB_GETLBTEXTLEN, choice.position, 0);
        std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
        SendMessageW(box, CB_GETLBTEXT, choice.position, reinterpret_cast<LPARAM>(text.data()));
        text.resize(static_cast<std::size_t>(length));
        choice.text = platform::Narrow(text);
    }
    return slots;
}

std::optional<SlotBoxes::Pick> SlotBoxes::NewPick(int slot) {
    const auto position = static_cast<int>(SendMessageW(Box(slot), CB_GETCURSEL, 0, 0));
    const Told pick{slot, position, openings_};
    if (position < 0 || pick == lastPick_ || !holds_) return std::nullopt;
    lastPick_ = pick;
    return Pick{*holds_, static_cast<std::int16_t>(position + 1)};
}

}  // namespace corvane::gui
