#pragma once

#include <QString>

#include <optional>

namespace tilvex {

class DatabaseHelper;

// The ledger file as a whole: copies of it, checks of a copy, and a restore.
// Each function works on the calling thread; files are opened on connections
// of their own, the live ledger through its DatabaseHelper.
namespace ledger_file {

// Copies the ledger file `source` into `target` through SQLite's online backup
// (the source is opened read-only) and checks the copy with "PRAGMA
// quick_check". The copy is written beside `target` and renamed over it once
// checked, its folder synced after the rename (durable_file.h). Gives the reason on failure, nothing on success; a
// failure leaves no file behind.
std::optional<QString> copyFile(const QString& source, const QString& target);
// The same from the open connection of `ledger`, e.g. before a restore.
std::optional<QString> copyTo(DatabaseHelper& ledger, const QString& target);

// Why a copy was not restored.
struct Failure {
    QString reason;
    // The file is a sound database, but not a ledger whose tables have the
    // columns the program makes (ledger_schema.h): the restore is refused.
    bool refused = false;
};

// Replaces the rows of `ledger` with the `profiles` and `transactions` rows of
// the copy at `source`, ids kept, after checking it as checkFile does. Nothing
// else of the copy comes across (no trigger, view, index or other table): the
// rows are written into a fresh ledger made by the program's own statements, in
// a draft file beside the ledger (restoreDraftPath), which then replaces the
// ledger in one transaction on its live connection. Gives the reason on failure;
// the ledger is then untouched, and the draft is gone either way.
std::optional<Failure> restoreFrom(DatabaseHelper& ledger, const QString& source);
// Checks the ledger file at `path`: "PRAGMA quick_check", then that its two
// tables exist with exactly the columns the program makes (by name, declared
// type, NOT NULL and primary key). Gives the reason when a restore from it
// would fail or be refused.
std::optional<Failure> checkFile(const QString& path);
// Where restoreFrom builds the fresh ledger for the ledger file at `ledgerPath`.
// A draft (and its journal) left by a restore that was killed is removed by
// removeRestoreDraft.
QString restoreDraftPath(const QString& ledgerPath);
void removeRestoreDraft(const QString& ledgerPath);

// The number of entries in the ledger file at `path`, read-only; nothing when it cannot be read.
std::optional<qint64> countEntries(const QString& path);

} // namespace ledger_file

} // namespace tilvex
