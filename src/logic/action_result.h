#pragma once

#include <QStringList>

namespace tilvex {

// What a state's action reports to the screen that called it.
struct ActionResult {
    // The change was stored (a dialog may close).
    bool done = false;
    // What to tell the user, in order; empty when nothing is to be said.
    QStringList messages;
    // The input that a refusal is about, by the field's key ("amount", "notes",
    // "date"); empty when it is about none. The screen moves the focus there.
    QString field = {};
};

} // namespace tilvex
