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
// checked. Gives the reason on failure, nothing on success; a failure leaves no
// file behind.
std::optional<QString> copyFile(const QString& source, const QString& target);
// The same from the open connection of `ledger`, e.g. before a restore.
std::optional<QString> copyTo(DatabaseHelper& ledger, const QString& target);

// Replaces the whole of `ledger` with the copy at `source`, in one transaction
// on its live connection, after checking the copy as checkFile does. Gives the
// reason on failure; the ledger is then untouched.
std::optional<QString> restoreFrom(DatabaseHelper& ledger, const QString& source);
// Checks the ledger file at `path` ("PRAGMA quick_check" and the two tables);
// gives the reason when a restore from it would be refused.
std::optional<QString> checkFile(const QString& path);

// The number of entries in the ledger file at `path`, read-only; nothing when it cannot be read.
std::optional<qint64> countEntries(const QString& path);

} // namespace ledger_file

} // namespace tilvex
