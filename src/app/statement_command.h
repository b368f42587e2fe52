#pragma once

#include "command_line.h"

class QLocale;

namespace tilvex {

class DatabaseHelper;

// Writes the statement that `options` asks for from the ledger of `db`, as the
// window's "Save as PDF…" writes it, on paper for `locale`. Needs a
// QGuiApplication (any platform: no window is shown) and turns its event loop
// while the statement is written. Gives the exit status: 0 once written, else 1
// after one line on stderr saying why (no such profile, a file that cannot be
// written, ...).
int writeStatement(const StatementOptions& options, DatabaseHelper& db, const QLocale& locale);

// The whole run of `tilvex --statement ...`: a QGuiApplication on the offscreen
// platform unless QT_QPA_PLATFORM names another, so that no display is needed,
// and never a hand-over to a running window. Gives the exit status.
int runStatementCommand(int argc, char* argv[], const StatementOptions& options);

} // namespace tilvex
