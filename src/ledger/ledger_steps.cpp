/*
 * Keeps reversible edits of the ledger: each public step runs its statements through
 * DatabaseHelper::writeChecked on the ledger's connection and gives Done once written, Failed when
 * SQLite failed, and Changed when the file no longer holds what the step expects (a row edited, an
 * id taken). Before it writes, a step compares the current rows with those it was given, using
 * finds and unless. A deleted profile is set aside in temporary tables on that same connection,
 * keyed by ProfileAside::key: setProfileAside fills them, putBackProfile(ProfileAside) copies them
 * back and marks them, and forget drops them.
 */
#include "ledger_steps.h"

#include "sqlite_support.h"

#include <QByteArray>

#include <sqlite3.h>

#include <array>

namespace tilvex::ledger_steps {

namespace {

using sqlite::Failure;
using sqlite::Statement;

// The order matches ?2..?6 in every statement bound by bindWholeEntry and the column order of the
// transactions table after id; reordering it misbinds all of them.
constexpr std::array<std::string_view, 5> EntryColumns = {"type", "amount", "notes", "date", "profileId"};

// Binds the entry's id to ?1 and its five other columns to ?2..?6.
void bindWholeEntry(Statement& statement, const Row& entry)
{
    statement.bind(1, entry["id"].toInteger());
    for (std::size_t i = 0; i < EntryColumns.size(); ++i)
        statement.bind(int(i) + 2, entry[EntryColumns[i]]);
}

// Whether entry `stored` is stored exactly so; `IS` also matches NULL notes.
std::optional<bool> isStored(sqlite3* db, const Row& stored, Failure& failure)
{
    // All six columns are compared, so any edit made after `stored` was read gives false and the
    // calling step gives Changed.
    Statement query(db, "SELECT 1 FROM transactions WHERE id = ?1 AND type IS ?2 AND amount IS ?3 AND notes IS ?4 "
                        "AND date IS ?5 AND profileId IS ?6");
    bindWholeEntry(query, stored);
    return finds(query, failure);
}

std::optional<bool> entryIdTaken(sqlite3* db, qint64 id, Failure& failure)
{
    Statement query(db, "SELECT 1 FROM transactions WHERE id = ?");
    query.bind(1, id);
    return finds(query, failure);
}

std::optional<bool> profileIdTaken(sqlite3* db, qint64 id, Failure& failure)
{
    Statement query(db, "SELECT 1 FROM profiles WHERE id = ?");
    query.bind(1, id);
    return finds(query, failure);
}

// Turns the run of a write into an Outcome; a failed run leaves its reason in `failure`.
Outcome ran(Statement& statement, Failure& failure)
{
    return failure.ran(statement) ? Outcome::Done : Outcome::Failed;
}

// IF NOT EXISTS lets each step call this first. `aside` is the key, and `id` becomes NULL once the
// profile is put back. A temp table lives only on this connection.
bool createAsideList(sqlite3* db, Failure& failure)
{
    Statement profiles(db, "CREATE TEMP TABLE IF NOT EXISTS aside_profiles (aside INTEGER PRIMARY KEY, id INTEGER, "
                           "name TEXT)");
    return failure.ran(profiles);
}

// The entries of one profile set aside live in a temporary table of their own,
// made with the columns, types and NOT NULLs of the file's table, so that SQLite
// copies them back whole in one transfer and dropping them is cheap.
QByteArray asideEntries(ProfileAside aside)
{
    return "temp.aside_entries_" + QByteArray::number(aside.key);
}

} // namespace

// True when the query gives at least one row, false on none, nothing when it failed (the reason
// stays in `failure`).
std::optional<bool> finds(Statement& query, Failure& failure)
{
    const std::optional<RowList> rows = failure.rowsOf(query);
    if (!rows)
        return std::nullopt;
    return !rows->isEmpty();
}

// Nothing means "go on". For example, a lookup that finds an id (true) where none was wanted
// (false) gives Changed, and a failed lookup gives Failed.
std::optional<Outcome> unless(std::optional<bool> check, bool wanted)
{
    if (!check)
        return Outcome::Failed;
    if (*check != wanted)
        return Outcome::Changed;
    return std::nullopt;
}

// Plain CREATE TABLE fails when a table of that name already exists. Unlike the file's table, it
// has no AUTOINCREMENT and no foreign key.
bool createEntriesTable(sqlite3* db, const QByteArray& table, Failure& failure)
{
    Statement create(db, ("CREATE TABLE " + table
                          + " (id INTEGER PRIMARY KEY, type TEXT NOT NULL, amount REAL NOT NULL, notes TEXT, "
                            "date TEXT NOT NULL, profileId INTEGER NOT NULL)")
                             .constData());
    return failure.ran(create);
}

// An insert that hits a taken primary key means the file changed meanwhile, so Changed. Any other
// error is Failed.
std::optional<Outcome> unlessStored(sqlite3* db, Statement& insert, Failure& failure)
{
    if (failure.ran(insert))
        return std::nullopt;
    return sqlite3_extended_errcode(db) == SQLITE_CONSTRAINT_PRIMARYKEY ? Outcome::Changed : Outcome::Failed;
}

// The result of the drop is ignored.
void dropTable(sqlite3* db, const QByteArray& table)
{
    Statement drop(db, ("DROP TABLE IF EXISTS " + table).constData());
    drop.run();
}

// The entry goes back with its own id; if that id has been taken since, nothing is written and the
// step gives Changed.
Outcome putBackEntry(DatabaseHelper& ledger, const Row& entry)
{
    return ledger.writeChecked("Error putting back transaction: ", [&](sqlite3* db, Failure& failure) {
        if (const auto refused = unless(entryIdTaken(db, entry["id"].toInteger(), failure), false))
            return *refused;
        Statement insert(db, "INSERT INTO transactions (id, type, amount, notes, date, profileId) "
                             "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
        bindWholeEntry(insert, entry);
        return ran(insert, failure);
    });
}

Outcome removeEntry(DatabaseHelper& ledger, const Row& stored)
{
    return ledger.writeChecked("Error taking back transaction: ", [&](sqlite3* db, Failure& failure) {
        if (const auto refused = unless(isStored(db, stored, failure), true))
            return *refused;
        // The delete goes by id alone, which is enough because isStored has just matched the whole
        // row.
        return failure.ranWith(db, "DELETE FROM transactions WHERE id = ?", stored["id"].toInteger()) ? Outcome::Done
                                                                                                      : Outcome::Failed;
    });
}

Outcome replaceEntry(DatabaseHelper& ledger, const Row& stored, const Row& replacement)
{
    // Once `stored` is edited or gone, the replacement is not written and the step gives Changed.
    return ledger.writeChecked("Error taking back transaction: ", [&](sqlite3* db, Failure& failure) {
        if (const auto refused = unless(isStored(db, stored, failure), true))
            return *refused;
        Statement update(db, "UPDATE transactions SET type = ?2, amount = ?3, notes = ?4, date = ?5, profileId = ?6 "
                             "WHERE id = ?1");
        bindWholeEntry(update, replacement);
        return ran(update, failure);
    });
}

// The profile goes back with its own id; a taken id gives Changed.
Outcome putBackProfile(DatabaseHelper& ledger, qint64 id, const QString& name)
{
    return ledger.writeChecked("Error putting back profile: ", [&](sqlite3* db, Failure& failure) {
        if (const auto refused = unless(profileIdTaken(db, id, failure), false))
            return *refused;
        Statement insert(db, "INSERT INTO profiles (id, name) VALUES (?, ?)");
        insert.bind(1, id);
        insert.bind(2, name);
        return ran(insert, failure);
    });
}

// It gives Changed unless the profile still has this name and no entries refer to it.
Outcome removeEmptyProfile(DatabaseHelper& ledger, qint64 id, const QString& name)
{
    return ledger.writeChecked("Error taking back profile: ", [&](sqlite3* db, Failure& failure) {
        Statement named(db, "SELECT 1 FROM profiles WHERE id = ? AND name = ?");
        named.bind(1, id);
        named.bind(2, name);
        if (const auto refused = unless(finds(named, failure), true))
            return *refused;
        Statement used(db, "SELECT 1 FROM transactions WHERE profileId = ? LIMIT 1");
        used.bind(1, id);
        if (const auto refused = unless(finds(used, failure), false))
            return *refused;
        return failure.ranWith(db, "DELETE FROM profiles WHERE id = ?", id) ? Outcome::Done : Outcome::Failed;
    });
}

// When the step stops before the key is read, `aside` keeps its default key, and forget then does
// nothing with it.
std::pair<Outcome, ProfileAside> setProfileAside(DatabaseHelper& ledger, qint64 id, const QString& name)
{
    ProfileAside aside;
    const Outcome outcome = ledger.writeChecked("Error deleting profile: ", [&](sqlite3* db, Failure& failure) {
        Statement named(db, "SELECT 1 FROM profiles WHERE id = ? AND name = ?");
        named.bind(1, id);
        named.bind(2, name);
        if (const auto refused = unless(finds(named, failure), true))
            return *refused;
        if (!createAsideList(db, failure))
            return Outcome::Failed;
        // Keys count up from the largest one present: with none present the key is 1, with keys 1
        // and 3 present it is 4. A key removed by forget may therefore be given out again.
        Statement next(db, "SELECT coalesce(max(aside), 0) + 1 FROM temp.aside_profiles");
        const std::optional<RowList> key = failure.rowsOf(next);
        if (!key)
            return Outcome::Failed;
        aside.key = key->view(0).at(0).toInteger();
        const QByteArray entries = asideEntries(aside);
        // The copy is prepared once the table exists.
        if (!createEntriesTable(db, entries, failure))
            return Outcome::Failed;
        Statement keepEntries(db, ("INSERT INTO " + entries
                                   + " SELECT id, type, amount, notes, date, profileId FROM transactions "
                                     "WHERE profileId = ?")
                                      .constData());
        keepEntries.bind(1, id);
        Statement keepProfile(db, "INSERT INTO temp.aside_profiles SELECT ?1, id, name FROM profiles WHERE id = ?2");
        keepProfile.bind(1, aside.key);
        keepProfile.bind(2, id);
        // Rows are copied before any are deleted, and the chain stops at its first failure, so
        // nothing is deleted that was not first kept.
        if (!failure.ran(keepEntries) || !failure.ran(keepProfile)
            || !failure.ranWith(db, "DELETE FROM transactions WHERE profileId = ?", id)
            || !failure.ranWith(db, "DELETE FROM profiles WHERE id = ?", id))
            return Outcome::Failed;
        return Outcome::Done;
    });
    return {outcome, aside};
}

// A repeat call after a successful one gives Done without writing, because the aside row is then
// marked by a NULL id.
Outcome putBackProfile(DatabaseHelper& ledger, ProfileAside aside)
{
    return ledger.writeChecked("Error putting back profile: ", [&](sqlite3* db, Failure& failure) {
        if (!createAsideList(db, failure))
            return Outcome::Failed;
        // A copy put back already is marked by its profile id set to NULL.
        Statement kept(db, "SELECT 1 FROM temp.aside_profiles WHERE aside = ? AND id IS NOT NULL");
        kept.bind(1, aside.key);
        const std::optional<bool> isKept = finds(kept, failure);
        if (!isKept)
            return Outcome::Failed;
        if (!*isKept)
            return Outcome::Done; // put back already: nothing left to store
        // The profile's old id, taken by another profile since, gives Changed before anything is
        // inserted.
        Statement taken(db, "SELECT 1 FROM profiles WHERE id IN (SELECT id FROM temp.aside_profiles WHERE aside = ?)");
        taken.bind(1, aside.key);
        if (const auto refused = unless(finds(taken, failure), false))
            return *refused;
        Statement profile(db,
                          "INSERT INTO profiles (id, name) SELECT id, name FROM temp.aside_profiles WHERE aside = ?");
        profile.bind(1, aside.key);
        if (!failure.ran(profile))
            return Outcome::Failed;
        // A plain "SELECT *" of a table shaped like the file's lets SQLite copy
        // the rows whole; an id taken meanwhile fails it on the primary key.
        Statement entries(db, ("INSERT INTO transactions SELECT * FROM " + asideEntries(aside)).constData());
        // A taken entry id fails the whole copy and gives Changed. The profile inserted just above
        // then stays only if the caller's transaction is committed despite the outcome.
        if (const auto refused = unlessStored(db, entries, failure))
            return *refused;
        // Marked in the same transaction, so that a failed commit keeps it as it was.
        Statement putBack(db, "UPDATE temp.aside_profiles SET id = NULL WHERE aside = ?");
        putBack.bind(1, aside.key);
        return ran(putBack, failure);
    });
}

void forget(DatabaseHelper& ledger, ProfileAside aside)
{
    // A missing connection or a zero key means nothing was set aside on it.
    sqlite3* db = ledger.database();
    if (!db || !aside.key)
        return;
    // Only the temporary storage: nothing of the file changes, and nothing is reported.
    dropTable(db, asideEntries(aside));
    // Removing the row frees its key for the next setProfileAside.
    Statement dropProfile(db, "DELETE FROM temp.aside_profiles WHERE aside = ?");
    dropProfile.bind(1, aside.key);
    dropProfile.run();
}

} // namespace tilvex::ledger_steps
