// Whoever follows the main window's choices as they change.
#pragma once

#include "menufile/menu_selection.h"

namespace corvane::gui {

class SelectionWatcher {
public:
    // Called with the window's whole selection after any change: a pick, the voice set,
    // Transparent, the menu mode.
    virtual void SelectionChanged(const MenuSelection& selection) = 0;

protected:
    ~SelectionWatcher() = default;
};

}  // namespace corvane::gui
