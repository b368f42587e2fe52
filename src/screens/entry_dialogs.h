#pragma once

#include "action_result.h"
#include "entry.h"

#include <QString>

#include <functional>

class QWidget;

namespace tilvex {

class CashBookHomeState;
class Clock;
class ModalDialog;

// The home screen's dialogs that change the ledger. Each opens over `host`'s
// window and returns at once; the dialog reports to the home state when it
// stores something.

// A new "Cash In" or "Cash Out" entry of the selected profile, dated now; the
// fields start empty, or with `notes` and `amount` (a copy of another entry).
ModalDialog* openEntryForm(QWidget* host, CashBookHomeState& state, const Clock& clock, const QString& type,
                           const QString& notes = {}, const QString& amount = {});

// Rewrites every field of `entry` but its profile. The type is chosen from the two
// labels (or kept as stored); the date is typed or picked, starting from the
// stored one (or now, when it cannot be read).
ModalDialog* openEditForm(QWidget* host, CashBookHomeState& state, const Clock& clock, const Entry& entry);

// Asks before deleting an entry; it answers true for "Delete" only.
ModalDialog* openDeleteWarning(QWidget* host);

// Asks for the name of a new profile under `title`; "Create" hands it as typed to
// `create`. Done closes the dialog; a refusal keeps it open, with its message.
ModalDialog* openProfileNameDialog(QWidget* host, const QString& title,
                                   std::function<ActionResult(const QString&)> create);

// Asks for the name of a new profile; "Create" stores it as typed.
ModalDialog* openCreateProfileDialog(QWidget* host, CashBookHomeState& state);

} // namespace tilvex
