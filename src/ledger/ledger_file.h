#pragma once

#include <QString>

#include <optional>
#include <stop_token>

namespace tilvex {

class DatabaseHelper;

namespace durable_file {
class FileHold;
}

// The ledger file as a whole: copies of it, checks of a copy, and a restore.
// Each function works on the calling thread; files are opened on connections
// of their own, the live ledger through its DatabaseHelper.
namespace ledger_file {

// Copies the ledger file `source` into `target` through SQLite's online backup
// (the source is opened read-only and read at one moment) and checks the copy
// with "PRAGMA quick_check". The copy is written beside `target` and renamed
// over it once checked, its folder synced after the rename (durable_file.h);
// a copy renamed into place whose folder could not be synced counts as taken,
// with a console line. Gives the reason on failure, nothing on success; a
// failure leaves no file behind. Once `stop` is requested it gives up within a step of the copy or the check.
std::optional<QString> copyFile(const QString& source, const QString& target, const std::stop_token& stop = {});

// Why a copy was not restored.
struct Failure {
    QString reason;
    // The file is a sound database, but not a ledger whose tables have the
    // columns the program makes (ledger_schema.h): the restore is refused.
    bool refused = false;
};

// A restore in two steps. The first, long one runs on any thread: it writes
// the `profiles` and `transactions` rows of the copy at `source`, ids kept,
// after checking it as checkFile does, into a fresh ledger made by the
// program's own statements, in a draft file beside the ledger file at
// `ledgerPath` (restoreDraftPath), synced to the disk. Nothing else of the copy
// comes across (no trigger, view, index or other table). Gives the reason on
// failure, and once `stop` is requested; the draft is then gone. The ledger is
// never touched.
std::optional<Failure> makeRestoreDraft(const QString& source, const QString& ledgerPath,
                                        const std::stop_token& stop = {});
// The second, short one runs on the thread of `ledger`: the draft replaces the
// ledger file in one rename, and the connection opens the restored ledger
// (DatabaseHelper::replaceFile, which hands the old file to `replaced`). Gives
// the reason on failure; the ledger is then as it was and the draft stays, for
// another try or removeRestoreDraft.
std::optional<QString> placeRestoreDraft(DatabaseHelper& ledger, durable_file::FileHold* replaced = nullptr);
// Checks the ledger file at `path`: "PRAGMA quick_check", then that its two
// tables exist with exactly the columns the program makes (by name, declared
// type, NOT NULL and primary key). Gives the reason when a restore from it
// would fail or be refused. Once `stop` is requested it gives up within a moment.
std::optional<Failure> checkFile(const QString& path, const std::stop_token& stop = {});
// Where makeRestoreDraft builds the fresh ledger for the ledger file at `ledgerPath`.
// A draft (and its journal) left by a restore that was killed is removed by
// removeRestoreDraft.
QString restoreDraftPath(const QString& ledgerPath);
void removeRestoreDraft(const QString& ledgerPath);

// The number of entries in the ledger file at `path`, read-only; nothing when it cannot be read.
std::optional<qint64> countEntries(const QString& path);

} // namespace ledger_file

} // namespace tilvex
