#pragma once

#include "expected.h"

#include <QString>

namespace tilvex {

// Why an action was not done, in words for the user, and the input it is
// about by the field's key ("amount", "notes", "date", "name"); the field is
// empty when it is about none, and the screen then moves the focus nowhere.
struct Refusal {
    QString message;
    QString field = {};
};

// What a state's action reports to the screen that called it: done, with what
// to tell the user (empty when nothing is to be said), or refused.
//
// What the user is told: every action that is not done says why, in a message
// bar, and keeps what the user typed (a dialog stays open, with the focus on the
// field the refusal names). A failure of the ledger names what could not be done
// ("Could not save the entry."); the ledger's reason goes to the console. Nothing
// that was not stored is reported done, and nothing stored is reported failed.
using ActionResult = Expected<QString, Refusal>;

inline ActionResult done(QString message = {})
{
    return ActionResult(std::move(message));
}

inline Unexpected<Refusal> refused(QString message, QString field = {})
{
    return Unexpected(Refusal{std::move(message), std::move(field)});
}

} // namespace tilvex
