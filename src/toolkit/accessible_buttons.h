#pragma once

namespace tilvex {

// Makes every checkable button answer an assistive technology's "Press" and
// "Toggle" actions with a click, exactly as the mouse does.
//
// Qt's own interface offers only "Toggle" for a checkable button and performs
// it with toggle(), which emits no `clicked`: a control wired to `clicked`
// (a navigation item, a switch) would then show a new state without doing
// anything. Buttons with a menu keep Qt's interface.
//
// Idempotent; needs the QApplication. The toolkit calls it from the widgets
// every screen stands on (page stack, dialogs, its own buttons), so screens
// need not. Interfaces are made when first asked for, so a button asked for
// before the first call keeps Qt's interface.
void installAccessibleButtons();

} // namespace tilvex
