#pragma once

#include <QStringList>
#include <QtGlobal>

class QAction;
class QWidget;

namespace tilvex {

class CashBookApp;
class ModalDialog;

namespace testing {

// Triggers `command` of `window` as its menu item and keys do; gives the dialog it opened, or null.
ModalDialog* run(CashBookApp& window, QAction* command);
// Puts the entry list's cursor on the listed entry `row` (from the top), then runs `command`.
ModalDialog* runOnEntry(CashBookApp& window, QAction* command, int row);
// The same on the listed entry whose id is `id`; null when it is not listed.
ModalDialog* runOnEntryWithId(CashBookApp& window, QAction* command, qint64 id);

// True while the home page has its profile and is not reading the entries it lists.
bool homeSettled(CashBookApp& window);
// Waits (Qt Test's default while) until homeSettled; false when it did not come.
bool waitUntilSettled(CashBookApp& window);
// Waits until `window`, shown, is exposed, then until its home page settles: a test's start.
bool waitUntilShown(CashBookApp& window);

// The texts the message bar over `window` shows and holds queued, the shown one first.
QStringList messages(QWidget* window);

} // namespace testing
} // namespace tilvex
