#pragma once

class QAbstractButton;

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
// Drop-down selectors that are not editable: named by their label, with their
// value as text, so that a screen reader says both.
//
// The pages of a PageStack: panels, named by their titles.
//
// Message bars and the announcer: a notification named by the text on show,
// which a screen reader speaks when it appears. The ring chart: a chart.
//
// Keys: Return and Enter press a focused button, as Space does (Qt's own
// buttons take only Space, apart from the auto-default buttons of a dialog).
//
// Idempotent; needs the QApplication. The toolkit calls it from the widgets
// every screen stands on (page stack, dialogs, its own buttons), so screens
// need not. A control asked for before the first call keeps Qt's interface.
void installAccessibleControls();

// Marks `button` as one of a set of checkable buttons of which one is chosen
// (a period, the page in front): assistive technologies see a radio button,
// checked while it is chosen, so that a screen reader says "selected" or
// "not selected". It still acts as a button: a press clicks it.
void markAsChoice(QAbstractButton* button);

} // namespace tilvex
