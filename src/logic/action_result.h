#pragma once

#include <QString>

namespace tilvex {

// What a state's action reports to the screen that called it.
struct ActionResult {
    // The change was stored (a dialog may close).
    bool done = false;
    // What to tell the user when it was not; empty when nothing is to be said.
    QString error;
};

} // namespace tilvex
