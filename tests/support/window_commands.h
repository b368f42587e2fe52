#pragma once

#include <QtGlobal>

class QAction;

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

} // namespace testing
} // namespace tilvex
