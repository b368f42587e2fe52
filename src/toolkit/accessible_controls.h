#pragma once

namespace tilvex {

// Makes the controls answer an assistive technology the way they answer the
// mouse.
//
// Buttons: "Press", and "Toggle" on a checkable button, perform a click, so
// `clicked` (and `toggled`) is emitted exactly as for a click; a button with
// a menu opens it.
//
// Qt's own interface offers only "Toggle" for a checkable button and performs
// it with toggle(), which emits no `clicked`: a control wired to `clicked` (a
// navigation item, a switch) would then show a new state and do nothing.
// The interface reads the button afresh at every call, because Qt makes and
// caches it early, often before the button has become checkable.
//
// Link labels (a QLabel made with a rich text link, such as "<a href=...>"):
// "Press" activates the link as a click on it does, emitting `linkActivated`
// with its address; Qt's own interface offers no action for them at all.
//
// Dialogs (ModalDialog): the Dialog role, named by the title, and modal.
//
// Idempotent; needs the QApplication. The toolkit calls it from the widgets
// every screen stands on (page stack, dialogs, its own buttons), so screens
// need not. A control asked for before the first call keeps Qt's interface.
void installAccessibleControls();

} // namespace tilvex
