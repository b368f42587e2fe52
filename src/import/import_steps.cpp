/*
 * Undoes and redoes an import by moving its rows between the ledger and temporary tables named by
 * an ImportAside key, each write inside ledger.writeChecked. takeBack first checks every part
 * still matches what was stored (range, profile, count, fingerprint) and that created profiles are
 * unchanged. Only then does it copy and delete entries and profiles into the aside tables. putBack
 * inserts them again and drops the tables in the same transaction. forget drops the tables without
 * any check. The key returned by takeBack is what the other two calls need.
 */
#include "import_steps.h"

#include "entry_key.h"
#include "ledger_steps.h"
#include "sqlite_support.h"

#include <QByteArray>

#include <sqlite3.h>

namespace tilvex::import_steps {

namespace {

using ledger_steps::finds;
using ledger_steps::unless;
using sqlite::Failure;
using sqlite::Statement;

// What one import taken back keeps: its entries in a table shaped like the
// file's (so that they copy back whole), its created profiles in another.
QByteArray entriesTable(ImportAside aside)
{
    // For example, key 120 names temp.import_aside_entries_120.
    return "temp.import_aside_entries_" + QByteArray::number(aside.key);
}

QByteArray profilesTable(ImportAside aside)
{
    return "temp.import_aside_profiles_" + QByteArray::number(aside.key);
}

// For statements without bindings; success or the error is recorded through failure.ran.
bool run(sqlite3* db, const QByteArray& sql, Failure& failure)
{
    Statement statement(db, sql.constData());
    return failure.ran(statement);
}

// Whether the ledger holds exactly what `part` stored: nothing when the check could not run.
std::optional<bool> holdsAsStored(sqlite3* db, const import_pipeline::WrittenPart& part, Failure& failure)
{
    // Selected by id range, so an entry deleted from the range lowers count, and an edited one
    // alters the fingerprint.
    Statement rows(db, "SELECT id, profileId, type, amount, notes, date FROM transactions WHERE id BETWEEN ? AND ?");
    rows.bind(1, part.firstId);
    rows.bind(2, part.lastId);
    sqlite3_stmt* statement = rows.handle();
    // A null handle means the statement could not be prepared.
    if (!statement) {
        failure = Failure::of(rows);
        return std::nullopt;
    }
    import_pipeline::Fingerprint fingerprint;
    qint64 count = 0;
    bool sameProfile = true;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
        ++count;
        // A single entry moved to another profile fails the whole check.
        sameProfile = sameProfile && sqlite3_column_int64(statement, 1) == part.profileId;
        fingerprint.add(sqlite3_column_int64(statement, 0), entry_key::ofColumns(statement, 2));
    }
    // Anything but SQLITE_DONE means the scan stopped on an error, so the answer is unknown.
    if (step != SQLITE_DONE) {
        failure = Failure::of(rows);
        return std::nullopt;
    }
    // For example, a part with ids 100 to 109 and count 10 fails if nine rows remain or one row's
    // fields differ.
    return sameProfile && count == part.count && fingerprint.value() == part.fingerprint;
}

// Whether created profile `part` is still named so and holds only the import's entries.
std::optional<bool> createdProfileUntouched(sqlite3* db, const import_pipeline::WrittenPart& part, Failure& failure)
{
    Statement named(db, "SELECT 1 FROM profiles WHERE id = ? AND name = ?");
    named.bind(1, part.profileId);
    named.bind(2, part.profileName);
    const std::optional<bool> found = finds(named, failure);
    if (!found)
        return std::nullopt;
    Statement others(db, "SELECT 1 FROM transactions WHERE profileId = ?1 AND (id < ?2 OR id > ?3) LIMIT 1");
    others.bind(1, part.profileId);
    // With no entries the range becomes 0 to -1, so id < 0 OR id > -1 matches every id: any entry
    // of the profile counts as another.
    others.bind(2, part.count ? part.firstId : 0);
    others.bind(3, part.count ? part.lastId : -1);
    const std::optional<bool> other = finds(others, failure);
    if (!other)
        return std::nullopt;
    // A renamed or deleted profile, or any entry outside the import, gives false.
    return *found && !*other;
}

} // namespace

std::pair<Outcome, ImportAside> takeBack(DatabaseHelper& ledger, const QList<import_pipeline::WrittenPart>& parts)
{
    ImportAside aside;
    const Outcome outcome = ledger.writeChecked("Error taking back the import: ", [&](sqlite3* db, Failure& failure) {
        for (const import_pipeline::WrittenPart& part : parts) {
            // A part with no entries has nothing to compare and counts as held.
            const std::optional<bool> held = part.count ? holdsAsStored(db, part, failure) : std::optional(true);
            if (const auto refused = unless(held, true))
                return *refused;
            if (part.profileCreated) {
                if (const auto refused = unless(createdProfileUntouched(db, part, failure), true))
                    return *refused;
            }
        }
        // A key no other aside of this connection has: the highest id stored, which only this import has.
        for (const import_pipeline::WrittenPart& part : parts)
            aside.key = std::max({aside.key, part.lastId, part.profileId});
        const ImportAside kept = aside;
        // Dropped first so that leftovers under the same key cannot make the creates fail.
        if (!run(db, "DROP TABLE IF EXISTS " + entriesTable(kept), failure)
            || !run(db, "DROP TABLE IF EXISTS " + profilesTable(kept), failure)
            || !ledger_steps::createEntriesTable(db, entriesTable(kept), failure)
            || !run(db, "CREATE TABLE " + profilesTable(kept) + " (id INTEGER PRIMARY KEY, name TEXT NOT NULL)",
                    failure))
            return Outcome::Failed;
        // Each range is copied before it is deleted, in the same transaction, so a failure loses
        // nothing.
        for (const import_pipeline::WrittenPart& part : parts) {
            if (part.count) {
                Statement keep(db, ("INSERT INTO " + entriesTable(kept)
                                    + " SELECT id, type, amount, notes, date, profileId FROM transactions "
                                      "WHERE id BETWEEN ?1 AND ?2")
                                       .constData());
                keep.bind(1, part.firstId);
                keep.bind(2, part.lastId);
                Statement remove(db, "DELETE FROM transactions WHERE id BETWEEN ?1 AND ?2");
                remove.bind(1, part.firstId);
                remove.bind(2, part.lastId);
                if (!failure.ran(keep) || !failure.ran(remove))
                    return Outcome::Failed;
            }
            // Only a created profile is kept and deleted; an existing one stays.
            if (part.profileCreated) {
                Statement keep(
                    db,
                    ("INSERT INTO " + profilesTable(kept) + " SELECT id, name FROM profiles WHERE id = ?").constData());
                keep.bind(1, part.profileId);
                if (!failure.ran(keep) || !failure.ranWith(db, "DELETE FROM profiles WHERE id = ?", part.profileId))
                    return Outcome::Failed;
            }
        }
        return Outcome::Done;
    });
    // Any outcome but Done resets the key to 0, so nothing is kept and forget does nothing.
    if (outcome != Outcome::Done)
        aside = {};
    return {outcome, aside};
}

Outcome putBack(DatabaseHelper& ledger, ImportAside aside)
{
    return ledger.writeChecked("Error putting back the import: ", [&](sqlite3* db, Failure& failure) {
        // Profiles go back before entries, the reverse of the order takeBack removed them in.
        Statement profiles(
            db, ("INSERT INTO profiles (id, name) SELECT id, name FROM " + profilesTable(aside)).constData());
        Statement entries(db, ("INSERT INTO transactions SELECT * FROM " + entriesTable(aside)).constData());
        if (const auto refused = ledger_steps::unlessStored(db, profiles, failure))
            return *refused;
        if (const auto refused = ledger_steps::unlessStored(db, entries, failure))
            return *refused;
        // Dropped in the same transaction: a failed commit keeps them.
        if (!run(db, "DROP TABLE " + entriesTable(aside), failure)
            || !run(db, "DROP TABLE " + profilesTable(aside), failure))
            return Outcome::Failed;
        return Outcome::Done;
    });
}

void forget(DatabaseHelper& ledger, ImportAside aside)
{
    // Key 0 means nothing is kept, as after a failed takeBack or a done putBack.
    sqlite3* db = ledger.database();
    if (!db || !aside.key)
        return;
    // Only the temporary storage: nothing of the file changes, and nothing is reported.
    ledger_steps::dropTable(db, entriesTable(aside));
    ledger_steps::dropTable(db, profilesTable(aside));
}

} // namespace tilvex::import_steps
