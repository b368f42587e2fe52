#pragma once

#include "database_helper.h"
#include "record.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace tilvex {

// The steps that take a change of the ledger back, or make it again. Each runs
// in one transaction and first checks that the file still holds what the step
// expects, so that a step never overwrites what another program (or a later
// change) made meanwhile: then it writes nothing and gives Changed.
//
// Entries are whole rows as the file stores them, id included (a row of
// getTransactions, or one built with the same columns).
namespace ledger_steps {

using Outcome = DatabaseHelper::CheckedWrite;

// Stores `entry` under its own id; Changed when the id is taken.
Outcome putBackEntry(DatabaseHelper& ledger, const Row& entry);
// Deletes the entry `stored`; Changed unless it is stored exactly so.
Outcome removeEntry(DatabaseHelper& ledger, const Row& stored);
// Rewrites the entry `stored` as `replacement` (same id); Changed unless it is stored exactly as `stored`.
Outcome replaceEntry(DatabaseHelper& ledger, const Row& stored, const Row& replacement);

// Stores a profile under its own id; Changed when the id is taken.
Outcome putBackProfile(DatabaseHelper& ledger, qint64 id, const QString& name);
// Deletes a profile that has no entries; Changed unless it is stored with that
// name and no entry refers to it.
Outcome removeEmptyProfile(DatabaseHelper& ledger, qint64 id, const QString& name);

// A profile deleted with all its entries is kept aside in the connection's
// temporary storage (not in the file), so that it can be put back as it was,
// ids included, without the rows passing through the program.
struct ProfileAside {
    qint64 key = 0; // names what is kept aside, for putBackProfile and forget
};
// Deletes profile `id` (named `name`) with all its entries and keeps them aside.
// Changed unless the profile is stored with that name.
std::pair<Outcome, ProfileAside> setProfileAside(DatabaseHelper& ledger, qint64 id, const QString& name);
// Stores what `aside` keeps under its ids again; Changed when the profile's id
// or an entry's id is taken meanwhile, Done without writing when it was put back
// already. Its copy stays in the temporary storage, marked put back, until
// forget(aside): dropping a large copy takes a while, which the caller can
// spend once the profile shows again.
Outcome putBackProfile(DatabaseHelper& ledger, ProfileAside aside);
// Lets go of what `aside` keeps, put back or not.
void forget(DatabaseHelper& ledger, ProfileAside aside);

// The pieces of these steps that other steps keeping rows aside (the import's
// undo) are built of, inside a writeChecked check.

// Whether a query finds a row: a value when it ran, nothing (with the failure kept) when it did not.
std::optional<bool> finds(sqlite::Statement& query, sqlite::Failure& failure);
// Turns a check into the step's outcome: Failed when it did not run, Changed when
// it said other than `wanted`, nothing when it said `wanted`.
std::optional<Outcome> unless(std::optional<bool> check, bool wanted);
// Creates `table` with the columns, types and NOT NULLs of the file's
// transactions, so that SQLite copies its rows back whole in one transfer.
bool createEntriesTable(sqlite3* db, const QByteArray& table, sqlite::Failure& failure);
// Runs `insert`, which stores rows under their own ids: nothing when it ran,
// Changed when an id was taken meanwhile (the primary key refused it), else Failed.
std::optional<Outcome> unlessStored(sqlite3* db, sqlite::Statement& insert, sqlite::Failure& failure);
// Drops `table` when it exists, reporting nothing: for the temporary storage, whose
// failures leave the file as it was.
void dropTable(sqlite3* db, const QByteArray& table);

} // namespace ledger_steps

} // namespace tilvex
