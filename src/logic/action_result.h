#pragma once

#include <QStringList>

namespace tilvex {

// What a state's action reports to the screen that called it.
struct ActionResult {
    // The change was stored (a dialog may close).
    bool done = false;
    // What to tell the user, in order; empty when nothing is to be said.
    QStringList messages;
};

} // namespace tilvex
